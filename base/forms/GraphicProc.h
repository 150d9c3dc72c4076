// Colours and drawing shared by every window and own-painted control: the
// header and menu colour scheme with derived state colours, colour roles,
// colour arithmetic with luminosity and contrast, the style manager that tells
// controls of style changes, texts with Greek-letter tags ("<alpha>") and the
// small painting routines of the in-house controls.
#pragma once

#include "base/declarations/UsefulClasses.h"
#include "base/rtl/Types.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QColor;
class QFont;
class QImage;
class QPainter;
class QWidget;
class TCustomSaaSConfiguration;

// 32-bit colour value: red in the low byte, then green, then blue. Negative
// values (high byte FF) are system colours with their index in the low byte.
using TColor = int32_t;

enum TDrawButtonState : uint8_t { dbsDown, dbsUp, dbsFlat, dbsBlackFlat };
enum TDrawCheckBoxState : uint8_t { dcsNormal, dcsHover, dcsPressed, dcsDisabled };
enum TDirection : uint8_t {
    dirUp,
    dirUpRight,
    dirRight,
    dirDownRight,
    dirDown,
    dirDownLeft,
    dirLeft,
    dirUpLeft
};
// Check state of a themed check box or radio button.
enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

// Colour roles of GetFQColor.
enum TEFQColorIndicator : uint8_t {
    cciActiveCaption1,
    cciActiveCaptionFont,
    cciInactiveCaption1,
    cciInactiveCaptionFont,
    cciHighlightCaption1,
    cciHighLightCaptionFont,
    cciActiveMenuCaption1,
    cciActiveMenuCaptionFont,
    cciInactiveMenuCaption1,
    cciInactiveMenuCaptionFont,
    cciHighlightMenuCaption1,
    ccIHighlightMenuCaptionFont,
    cciToolButton1,
    cciToolButton2,
    cciColoredBg,
    cciGrayedBg,
    cciBgWithToolBar,
    cciFrame
};

enum TEFQStyle : uint8_t { fqs9, fqsHtml };

namespace GraphicProc {

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;

constexpr TColor RGBToColor(int R, int G, int B) {
    return TColor((R & 0xFF) | (G & 0xFF) << 8 | (B & 0xFF) << 16);
}
constexpr int GetRValue(TColor C) {
    return C & 0xFF;
}
constexpr int GetGValue(TColor C) {
    return C >> 8 & 0xFF;
}
constexpr int GetBValue(TColor C) {
    return C >> 16 & 0xFF;
}

// A system colour as its current red-green-blue value (from the application's
// palette; black for an index without one); any other colour unchanged.
TColor ColorToRGB(TColor Color);
QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);

} // namespace GraphicProc

// The colours of one scheme element in its four states. A state colour that
// is not set (negative) is derived from the base colour; font colours keep a
// minimum contrast to their background.
class TFQControlColor {
public:
    TFQControlColor(TColor Color, TColor FontColor);

    TColor Base() const;
    TColor Active() const;
    TColor Highlight() const;
    TColor Disabled() const;
    TColor BaseFont() const;
    TColor ActiveFont() const;
    TColor HighlightFont() const;
    TColor DisabledFont() const;
    void SetBase(TColor Value) { fBase = Value; }
    void SetActive(TColor Value) { fActive = Value; }
    void SetHighlight(TColor Value) { fHighlight = Value; }
    void SetDisabled(TColor Value) { fDisabled = Value; }
    void SetBaseFont(TColor Value) { fBaseFont = Value; }
    void SetActiveFont(TColor Value) { fActiveFont = Value; }
    void SetHighlightFont(TColor Value) { fHighlightFont = Value; }
    void SetDisabledFont(TColor Value) { fDisabledFont = Value; }

private:
    TColor FontOn(TColor StoredFont, TColor Background) const;

    TColor fBase;
    TColor fActive = -1;
    TColor fHighlight = -1;
    TColor fDisabled = -1;
    TColor fBaseFont;
    TColor fActiveFont = -1;
    TColor fHighlightFont = -1;
    TColor fDisabledFont = -1;
};

class TFqStyle;
using TFqStyleEvent = std::function<void(TFqStyle* Sender)>;

// One control registered with the style manager and its handler.
class TFqStyleControl {
public:
    TFqStyleControl(QWidget* Control, TFqStyleEvent StyleEvent);
    // Out of line: the pointer conversion needs the complete widget class.
    QWidget* Control() const;
    const TFqStyleEvent& StyleEvent() const { return FStyleEvent; }

private:
    QPointer<QWidget> FControl;
    TFqStyleEvent FStyleEvent;
};

// Tells the registered controls when the visual style changes. One instance,
// reached through GraphicProc::FqStyle; a second construction raises
// ESingletonException.
class TFqStyle : public QObject {
    Q_OBJECT

public:
    explicit TFqStyle(QObject* Owner = nullptr);
    ~TFqStyle() override;

    // Registers the control (under its object name); a freed control's
    // registration is removed.
    void AddControl(QWidget* Control, TFqStyleEvent Handler);
    void DelControl(QWidget* Control);
    // Index of the control's registration, -1 when it has none.
    int32_t IndexOfControl(const QWidget* Control) const;
    int32_t ControlCount() const { return int32_t(FControlList.size()); }

    // Themes count as active unless the application shows the classic style
    // ("Windows"); the classic look of the system is wanted exactly then.
    bool IsXPThemeActive() const { return FIsXPThemeActive; }
    bool WantFluvon6Style() const { return FWantFluvon6Style; }
    // Both setters call every registered handler in registration order.
    void SetWantFluvon6Style(bool Value);
    TEFQStyle FluvonStyle() const { return FFluvonStyle; }
    void SetFluvonStyle(TEFQStyle Value);

    // Recomputes the theme state; on a change WantFluvon6Style follows it.
    // Called on style and theme changes of the application.
    void ThemeChanged();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TEntry {
        QString Name;
        const QObject* Raw = nullptr; // still comparable while the control is freed
        TFqStyleControl* Item = nullptr;
        QMetaObject::Connection Connection;
    };
    static bool ThemeActive();
    void NotifyControls();
    void RemoveAt(std::size_t Index);

    std::vector<TEntry> FControlList;
    bool FIsXPThemeActive = false;
    bool FWantFluvon6Style = false;
    TEFQStyle FFluvonStyle = fqsHtml;
};

namespace GraphicProc {

// ---- Colour scheme ----

// Scheme colours; the two background colours take the customisation's
// colours when the application object is created.
extern TColor cCustomHeaderColor1;
extern TColor cCustomHeaderFontColor1;
extern TColor cCustomMenuColor1;
extern TColor cCustomMenuFontColor1;
extern TColor cCustomBKColor;
extern TColor cCustomLightenBKColor;

// The scheme objects, created from the scheme colours on the earliest call.
TFQControlColor& FQHeaderColor();
TFQControlColor& FQMenuColor();

// The colour of a role; pure red for a role without colour. Index matters
// only for the tool-button roles (negative: pure red).
TColor GetFQColor(TEFQColorIndicator Indicator, int32_t Index);
TColor GetFQColor(int32_t Indicator, int32_t Index);

// Copies the configured custom colours of the hosted-service configuration
// into the scheme and the scheme objects, when customisation is on. The first
// form asks the process's configuration (and raises as its accessor does).
void CustomizeSaaSColors();
void CustomizeSaaSColors(const TCustomSaaSConfiguration& Configuration);

TFqStyle* FqStyle();
bool IsXPThemeActive();

// ---- Colour arithmetic (factors clamped to 0..1, channels rounded) ----

TColor ColLighten(TColor Color, double Factor);
TColor ColDarken(TColor Color, double Factor);
// Per channel: the darker value plus the difference times Factor.
TColor ColMix(TColor Color1, TColor Color2, double Factor);
TColor ColGray(TColor Color, double Factor);
// 0 (black) .. 1 (white).
double ColLuminosity(TColor Color);
TColor ColGetLighter(TColor A, TColor B);
TColor ColGetDarker(TColor A, TColor B);
// -1 when B is brighter, 1 when A is brighter, 0 when equal.
int32_t ColCompare(TColor A, TColor B);
double ColContrast(TColor A, TColor B);
// Color, lightened or darkened in steps until its contrast to Background
// reaches Minimum (or it is white or black).
TColor ColGetMinContrast(TColor Background, TColor Color, double Minimum);

// ---- Texts with Greek-letter tags ----

// Cuts the next part from Text. When Text starts with tags, IsGreek is set and
// Part holds the letters of all tags that follow directly (as Unicode Greek
// letters, the degree and the partial-derivative sign); otherwise Part is the
// text before the earliest tag (all of it without one).
void GetNextSubStr(QString& Text, bool& IsGreek, QString& Part);
// Draws Text in the painter's font and pen colour inside Rect, tags shown as
// their letters; false when a line had to be shortened for EndEllipsis.
bool DrawGreekText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                   TAlignment Alignment, bool EndEllipsis);
bool DrawFormatText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                    TAlignment Alignment, bool EndEllipsis);
// As DrawGreekText; every occurrence of one of the blank-separated Words (case
// ignored) in HighlightFont on a rectangle of HighlightColor (unless clNone).
bool ExtDrawGreekText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                      TAlignment Alignment, bool EndEllipsis, const QString& Words,
                      const QFont& HighlightFont, TColor HighlightColor);
bool ExtDrawFormatText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                       TAlignment Alignment, bool EndEllipsis, const QString& Words,
                       const QFont& HighlightFont, TColor HighlightColor);
// Widest line and the sum of the line heights.
QSize GetGreekTextExtent(const QString& Text, const QPainter& Canvas);
QSize GetFormatTextExtent(const QString& Text, const QPainter& Canvas);
QSize GetExtGreekTextExtent(const QString& Text, const QPainter& Canvas, const QString& Words,
                            const QFont& HighlightFont);
// Caret position (characters before the caret): when the character after it
// closes a tag, the position before that tag's "<"; else Position.
int32_t GreekBefore(const QString& Text, int32_t Position);

// Plain text laid out as a rich-text control would, drawn at Rect's top-left.
void DrawRichText(const QString& Text, QPainter& Canvas, const TRect& Rect);
void GetRichTextExtent();
bool IsTrueType(const QPainter& Canvas);

// ---- Painting ----

// Frame of a button in State; Fill paints the button face first. The
// rectangle inside the frame.
TRect DrawButtonFrame(QPainter& Canvas, const TRect& Rect, TDrawButtonState State, bool Flat,
                      bool Fill);
// Filled triangle in the pen colour pointing in Direction.
void PaintArrow(QPainter& Canvas, const TRect& Rect, TDirection Direction);
// Pips of a die face showing N (1 to 9) in the pen colour.
void PaintDie(QPainter& Canvas, const TRect& Rect, int32_t N);
void PaintNumber(QPainter& Canvas, const TRect& Rect, int32_t N);
void PaintPlus(QPainter& Canvas, const TRect& Rect);
void PaintMinus(QPainter& Canvas, const TRect& Rect);
// Anti-aliased rounded top-left corner at Point.
void DrawRoundEdge(QPainter& Canvas, TColor Background, TColor Color, const TPoint& Point);
// Steps bands from StartColor to EndColor; horizontal bands with TotalWidth > 0
// take their colour from their x on the canvas, so neighbouring rectangles
// drawn with the same TotalWidth continue one gradient.
void DrawGradient(QPainter& Canvas, const TRect& Rect, TColor StartColor, TColor EndColor,
                  int32_t Steps, bool Vertical, int32_t TotalWidth);
// Tool-bar button of the application's style (hot for dbsUp, pressed for
// dbsDown), else the light tool-button gradient.
void DrawXPButton(QPainter& Canvas, TDrawButtonState State, const TRect& Rect);
void DrawXPCheckBox(QPainter& Canvas, TDrawCheckBoxState DrawState, TCheckBoxState CheckState,
                    const TRect& Rect);
void DrawXPRadioButton(QPainter& Canvas, TDrawCheckBoxState DrawState, TCheckBoxState CheckState,
                       const TRect& Rect);
int32_t ScrollBarWidth();
// The strip of the primary screen that panels and task bars keep from the
// windows; an empty rectangle when there is none.
TRect GetTaskBarRect();
// The picture stretched to Width x Height.
void ResizePng(QImage& Picture, int32_t Width, int32_t Height);

} // namespace GraphicProc
