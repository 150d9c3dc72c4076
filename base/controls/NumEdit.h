// The edit through which every number is typed: it keeps an extended value
// with bounds, shows it in a display format without the focus and in an edit
// format with it, lets only keys through that keep the text a valid partial
// number, and checks the value when the focus leaves.
#pragma once

#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/declarations/BasicClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Extended.h"

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QFont;
class QValidator;

enum TEditAlignment : uint8_t { eaLeftJustify, eaRightJustify, eaCenterJustify, eaDecimalJustify };
enum TEditColorsEnum : uint8_t { ecFont, ecActiveFont, ecBg, ecActiveBg, ecNote };
enum TEditElementColor : uint8_t { elFont, elBg };
enum TNumEditWarning : uint8_t { nwNull, nwValidate };
enum TBorderStyle : uint8_t { bsNone, bsSingle };

class TCustomFQNumEdit;

using TColorChangeEvent = std::function<void(TEditElementColor EditElement)>;
using TNumValidateEvent =
    std::function<void(TCustomFQNumEdit* Sender, Extended ActiveValue, bool& Valid)>;
using TNumWarningEvent = std::function<void(TCustomFQNumEdit* Edit, TNumEditWarning Warning)>;
// May change the character; a null character swallows the key.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// Font and background colours of an edit without and with the focus.
class TEditColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(int FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int BgColor READ BgColor WRITE SetBgColor)
    Q_PROPERTY(int ActiveFontColor READ ActiveFontColor WRITE SetActiveFontColor)
    Q_PROPERTY(int ActiveBgColor READ ActiveBgColor WRITE SetActiveBgColor)

public:
    Q_INVOKABLE explicit TEditColors(QObject* Owner = nullptr);

    TColor FontColor() const { return FFontColor; }
    TColor BgColor() const { return FBgColor; }
    TColor ActiveFontColor() const { return FActiveFontColor; }
    TColor ActiveBgColor() const { return FActiveBgColor; }
    // Each setter reports a change with the element it concerns.
    void SetFontColor(TColor Value);
    void SetBgColor(TColor Value);
    void SetActiveFontColor(TColor Value);
    void SetActiveBgColor(TColor Value);
    // Raises EConvertError for a source that is no TEditColors.
    virtual void Assign(const QObject* Source);

    TColorChangeEvent OnChange;

private:
    void Changed(TEditElementColor Element);

    TColor FFontColor = GraphicProc::clWindowText;
    TColor FBgColor = GraphicProc::clWindow;
    TColor FActiveFontColor = GraphicProc::clWindowText;
    TColor FActiveBgColor = GraphicProc::clWindow;
};

// The texts of the edit's warnings; "@" in a text stands for a line break.
class TEditWarnings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString NullWarning READ NullWarning WRITE SetNullWarning)
    Q_PROPERTY(QString ValidateWarning READ ValidateWarning WRITE SetValidateWarning)

public:
    Q_INVOKABLE explicit TEditWarnings(QObject* Owner = nullptr);

    static QString DefaultNullWarning();
    static QString DefaultValidateWarning();

    QString NullWarning() const { return FNullWarning; }
    void SetNullWarning(const QString& Value);
    QString ValidateWarning() const { return FValidateWarning; }
    void SetValidateWarning(const QString& Value);
    // Raises EConvertError for a source that is no TEditWarnings.
    virtual void Assign(const QObject* Source);

private:
    QString FNullWarning;
    QString FValidateWarning;
};

class TCustomFQNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCustomFQNumEdit(QWidget* Owner = nullptr);
    ~TCustomFQNumEdit() override;

    // The value is not limited to the bounds here; an equal value changes nothing.
    Extended Value() const { return FValue; }
    void SetValue(Extended Value);
    Extended AsFloat() const { return FValue; }
    // Rounded, ties to even; raises EIntOverflow beyond the integer range.
    int32_t AsInteger() const;
    // The value in the display format, without CalcShowValue.
    QString AsString() const;
    // The shown value in the display format.
    QString DisplayText() const;

    Extended MaxValue() const { return FMaxValue; }
    void SetMaxValue(Extended Value);
    Extended MinValue() const { return FMinValue; }
    void SetMinValue(Extended Value);
    // Zero is an allowed value.
    bool Null() const { return FNull; }
    void SetNull(bool Value) { FNull = Value; }
    bool Warn() const { return FWarn; }
    void SetWarn(bool Value) { FWarn = Value; }
    bool RestoreOnESC() const { return FRestoreOnESC; }
    void SetRestoreOnESC(bool Value) { FRestoreOnESC = Value; }
    bool TabOnReturn() const { return FTabOnReturn; }
    void SetTabOnReturn(bool Value) { FTabOnReturn = Value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    // Longest text the user can type or paste; 0 for no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value) { FMaxLength = Value; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool Value) { setReadOnly(Value); }

    TDisplayNumFormat* DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const TDisplayNumFormat* Value);
    TEditNumFormat* EditFormat() const { return FEditFormat; }
    void SetEditFormat(const TEditNumFormat* Value);
    TEditColors* Colors() const { return FColors; }
    void SetColors(const TEditColors* Value);
    TEditWarnings* Warnings() const { return FWarnings; }
    void SetWarnings(const TEditWarnings* Value);

    TEditAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TEditAlignment Value);
    // The text is aligned by Alignment also while editing.
    bool EditAlign() const { return FEditAlign; }
    void SetEditAlign(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);

    int32_t LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int32_t Value);
    int32_t RightMargin() const { return FRightMargin; }
    void SetRightMargin(int32_t Value);
    int32_t MaxLeftMargin() const { return FMaxLeftMargin; }
    void SetMaxLeftMargin(int32_t Value);
    int32_t MaxRightMargin() const { return FMaxRightMargin; }
    void SetMaxRightMargin(int32_t Value);
    bool UseMinWidth() const { return FUseMinWidth; }
    void SetUseMinWidth(bool Value);
    bool ForceMinWidth() const { return FForceMinWidth; }
    void SetForceMinWidth(bool Value);
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

    // Width that shows every value of the display format.
    static int32_t CalcMinWidth(const QFont& Font, int32_t MaxLeftMargin, int32_t MaxRightMargin,
                                const TDisplayNumFormat& DisplayFormat, TBorderStyle BorderStyle);
    int32_t MinWidth() const;
    // Margins of the text for the current state.
    void SetEditRect();

    // Runs the checks of leaving the edit, with their messages.
    bool Valid() { return Validate(); }
    // Between entering and a successful exit.
    bool Active() const { return FActive; }
    bool Empty() const { return FEmpty; }
    // Shows no value, an empty text, until a value is typed or set: entering
    // the edit keeps it empty (no hidden 0 that the first digit would follow),
    // and leaving it empty, then or later, gives no value again.
    void SetNoValue();
    bool NoValue() const { return FNoValue; }
    bool HasExponent() const { return FHasExponent; }

    // A change of the regional settings ("intl") reformats the text.
    void AppSettingChange(const QString& Section);

    virtual TColor ColorOfElement(TEditElementColor Element) const;
    // Stored value -> shown value, and parsed value -> stored value; a derived
    // edit converts between units here.
    virtual Extended CalcShowValue(Extended Value) const;
    virtual Extended CalcValue(Extended Value) const;
    virtual QString FormatString(Extended Value, const TCustomNumFormat& AFormat) const;
    // Completes the text (MakeValidEFloat), reads it in the locale and rounds
    // it to the edit format's digits; raises EConvertError for no number.
    virtual Extended UnFormatString(const QString& S) const;
    virtual void DoRestoreOnESC();
    virtual void RestoreValue(QObject* Sender);
    virtual void RefreshText(bool Force);
    // Whether the entered edit shows its value with the edit format's full
    // digits (it is an input the user may change); else it keeps the display
    // format while it has the focus.
    virtual bool ShowsEditDigits() const { return !isReadOnly(); }

    TNumValidateEvent OnValidate;
    TNotifyEvent OnValueChange;
    TNumWarningEvent OnWarning;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;

protected:
    virtual void Loaded();
    virtual void Paint(QPainter& Canvas);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void ColorChange(TEditElementColor EditElement);
    virtual void FormatChange();
    // Decides a typed character; false swallows it.
    bool CharKeys(QChar& Key);
    virtual bool Validate();

    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

    TDisplayNumFormat* FDisplayFormat = nullptr;
    TEditNumFormat* FEditFormat = nullptr;
    bool FActive = false;
    bool FEmpty = false;
    bool FTabOnReturn = true;
    TEditAlignment FAlignment = eaLeftJustify;
    bool FEditAlign = false;
    bool FNull = true;
    bool FWarn = true;
    bool FRestoreOnESC = true;
    TEditWarnings* FWarnings = nullptr;
    bool FHasExponent = false;
    bool FNoValue = false;
    bool FNoValueAllowed = false;

private:
    friend class TNumEditValidator;

    // Whether the text is a valid partial number of the edit format's kind.
    bool IsValidForKind(const QString& S) const;
    // Lets the window handle a key and undoes what breaks the number.
    void EditKey(QKeyEvent* Event);
    // Value from the text while typing; text that is no number keeps the value.
    void ParseText();
    void ApplyColors();
    void ApplyWidthRules();
    void ApplyFrame();
    TRect EditRect(bool Focused) const;
    void PaintDecimal(QPainter& Canvas, const TRect& R, const QString& S);

    TEditColors* FColors = nullptr;
    bool FCreated = false;
    bool FForceMinWidth = false;
    int32_t FLeftMargin = 0;
    bool FIsLoaded = false;
    int32_t FMaxLeftMargin = 0;
    int32_t FMaxRightMargin = 0;
    Extended FMaxValue = 9E99L;
    Extended FMinValue = -9E99L;
    Extended FOldValue = 0;
    bool FRefreshing = false;
    int32_t FRightMargin = 0;
    bool FUseMinWidth = true;
    Extended FValue = 0;
    bool FAutoSelect = true;
    int32_t FMaxLength = 26;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    // Set while a key is handled: the key's own checks decide, not the validator.
    bool FInKey = false;
    QValidator* FValidator = nullptr;
};

class TFQNumEdit : public TCustomFQNumEdit {
    Q_OBJECT
    Q_PROPERTY(long double Value READ Value WRITE SetValue)
    Q_PROPERTY(long double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(long double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int Alignment READ AlignmentOrdinal WRITE SetAlignmentOrdinal)
    Q_PROPERTY(TEditColors* Colors READ Colors)
    Q_PROPERTY(TDisplayNumFormat* DisplayFormat READ DisplayFormat)
    Q_PROPERTY(TEditNumFormat* EditFormat READ EditFormat)
    Q_PROPERTY(TEditWarnings* Warnings READ Warnings)
    Q_PROPERTY(bool EditAlign READ EditAlign WRITE SetEditAlign)
    Q_PROPERTY(bool ForceMinWidth READ ForceMinWidth WRITE SetForceMinWidth)
    Q_PROPERTY(bool UseMinWidth READ UseMinWidth WRITE SetUseMinWidth)
    Q_PROPERTY(bool Null READ Null WRITE SetNull)
    Q_PROPERTY(bool RestoreOnESC READ RestoreOnESC WRITE SetRestoreOnESC)
    Q_PROPERTY(bool Warn READ Warn WRITE SetWarn)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)

public:
    Q_INVOKABLE explicit TFQNumEdit(QWidget* Owner = nullptr);

    int AlignmentOrdinal() const { return Alignment(); }
    void SetAlignmentOrdinal(int Value);
};

// A numeric edit for scientific values, aligned on the decimal separator.
class TScienceNumEdit : public TCustomFQNumEdit {
    Q_OBJECT
    Q_PROPERTY(long double Value READ Value WRITE SetValue)
    Q_PROPERTY(int SignificantDigits READ SignificantDigits WRITE SetSignificantDigits)

public:
    Q_INVOKABLE explicit TScienceNumEdit(QWidget* Owner = nullptr);
    ~TScienceNumEdit() override;

    // Of the display format; MaxDigits follows as SignificantDigits + MaxNegFloatDigits.
    int32_t SignificantDigits() const;
    void SetSignificantDigits(int32_t Value);
};

namespace NumEdit {

// Partial numbers as they may stand while typing: the empty text, a lone
// sign, "1.", "1E", "1E-" are valid. Only decimal digits count.
bool IsValidUInt(const QString& S);
bool IsValidInt(const QString& S);
// The decimal separator is the locale's, else ".", else ",".
bool IsValidFloat(const QString& S);
// Blanks ignored; an exponent of three or more characters must be below 100.
bool IsValidEFloat(const QString& S);
// A partial number completed so that it can be read ("-" -> "-0",
// "5." -> "5" + separator + "0", "1E-" -> "1E-0"), with the locale's separator.
QString MakeValidInt(const QString& S);
QString MakeValidFloat(const QString& S);
QString MakeValidEFloat(const QString& S);

} // namespace NumEdit
