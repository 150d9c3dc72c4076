// The check box and radio button that the system paints itself, so that their
// captions can carry Greek-letter tags and indices and glyph and caption can
// be placed freely, in the themed or the classic look; and a small button
// whose face its owner paints. Part of the in-house standard controls.
#pragma once

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Types.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QPainter;

// Where caption and glyph of an own-painted button lie.
struct TButtonControlLayout {
    TRect CaptionRect;
    TRect GlyphRect;
};

namespace YRKStdCtrls {
// Caption and glyph rectangles in a control of Width x Height: TextHeight is
// the height of one line of the caption's font, Glyph the edge of the square
// glyph, YOffset the distance from the edge for top and bottom alignment,
// Gap the distance between glyph and caption. GlyphSide taRightJustify puts
// the glyph at the right edge, any other value at the left.
TButtonControlLayout ButtonControlLayout(int32_t Width, int32_t Height, int32_t TextHeight,
                                         int32_t Glyph, int32_t YOffset, int32_t Gap,
                                         TAlignment GlyphSide, TVertAlignment VertAlignment);
} // namespace YRKStdCtrls

// Common base of the own-painted check box and radio button.
class TYRKButtonControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool PaintGrayDisabled READ PaintGrayDisabled WRITE SetPaintGrayDisabled)
    Q_PROPERTY(bool UseParentFontNameAndCharset READ UseParentFontNameAndCharset WRITE
                   SetUseParentFontNameAndCharset)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(int YOffset READ YOffset WRITE SetYOffset)

public:
    explicit TYRKButtonControl(QWidget* Owner = nullptr);
    ~TYRKButtonControl() override;

    // Side of the glyph: taLeftJustify (caption right of it) or taRightJustify.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Horizontal alignment of the caption in its rectangle.
    TAlignment AlignmentText() const { return FAlignmentText; }
    void SetAlignmentText(TAlignment Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool Checked() const { return FChecked; }
    virtual void SetChecked(bool Value);
    TCheckBoxState CheckState() const { return FCheckState; }
    TDrawCheckBoxState CheckBoxState() const { return FCheckBoxState; }
    // The background (the palette's window colour).
    TColor Color() const;
    void SetColor(TColor Value);
    bool PaintGrayDisabled() const { return FPaintGrayDisabled; }
    void SetPaintGrayDisabled(bool Value);
    TEPaintStyle Style() const { return FStyle; }
    void SetStyle(TEPaintStyle Value);
    bool UseParentFontNameAndCharset() const { return FUseParentFontNameAndCharset; }
    void SetUseParentFontNameAndCharset(bool Value);
    TVertAlignment VertAlignment() const { return FVertAlignment; }
    void SetVertAlignment(TVertAlignment Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    int32_t YOffset() const { return FYOffset; }
    void SetYOffset(int32_t Value);
    // Edge of the square glyph area.
    int32_t Offset() const { return FOffset; }
    void SetOffset(int32_t Value);
    // Reached by the tab key.
    bool TabStop() const;
    void SetTabStop(bool Value);

    // The classic look is drawn: psOldStyle, inside a form designer, or
    // psNative while themes are off or the style manager asks for it.
    bool GetWantOldStyle() const;
    // Checked (+ 10000), the check state (x 100) and the glyph look, as
    // saved by the last paint.
    int32_t StateCode() const;
    int32_t LastPaintedCheckStates() const { return FLastPaintedCheckStates; }
    // Caption and glyph rectangles for the current size and font.
    TButtonControlLayout Layout() const;
    // The strip of the glyph that a state change repaints.
    TRect GlyphStrip() const;

    virtual void Toggle();
    // Fires OnClick.
    virtual void Click();
    // Repaints the glyph strip when forced or when the state changed since
    // the last paint.
    void RepaintCheckBox(bool Force);
    // Glyph look from enabled state and mouse, check state from Checked; a
    // grayed state stays while unchecked.
    void RefreshCheckBoxStates();

    // Glyph, gap and caption side by side, at least the designed height of 17.
    QSize sizeHint() const override;

    TNotifyEvent OnClick;

protected:
    virtual void FqStyleChange();
    // Draws the glyph into Rect; nothing in the base.
    virtual void DrawCheckIcon(QPainter& Canvas, const TRect& Rect);
    virtual void SetCheckBoxState(TDrawCheckBoxState Value);
    virtual void SetCheckState(TCheckBoxState Value);
    // Space released without modifiers; the base clicks.
    virtual void SpaceReleased();
    // Left button released over the control; the base clicks.
    virtual void LeftButtonReleasedInside();
    // Takes font family from the parent while UseParentFontNameAndCharset.
    void ApplyFontFromParent();

    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void SetIsMouseInControl(bool Value);
    void WatchParent();

    TAlignment FAlignment = taLeftJustify;
    TAlignment FAlignmentText = taLeftJustify;
    TDrawCheckBoxState FCheckBoxState = dcsNormal;
    bool FChecked = false;
    TCheckBoxState FCheckState = cbUnchecked;
    bool FIsMouseInControl = false;
    int32_t FLastPaintedCheckStates = -1;
    int32_t FOffset = 0;
    bool FPaintGrayDisabled = true;
    TEPaintStyle FStyle = psNative;
    bool FUseParentFontNameAndCharset = true;
    TVertAlignment FVertAlignment = taVCenter;
    bool FWordWrap = false;
    int32_t FYOffset = 2;
    QString FCaption;
    QWidget* FWatchedParent = nullptr;
};

class TYRKCheckBox : public TYRKButtonControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)

public:
    explicit TYRKCheckBox(QWidget* Owner = nullptr);

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value);
    // Grayed is reached only here; Toggle never grays.
    TCheckBoxState State() const { return CheckState(); }
    void SetState(TCheckBoxState Value);

    // The classic flat glyph: an 11 x 11 square centred in Rect with a check
    // mark when checked.
    void DrawOldCheckBoxFlat(QPainter& Canvas, const TRect& Rect) const;

protected:
    void DrawCheckIcon(QPainter& Canvas, const TRect& Rect) override;
    void SpaceReleased() override;
    void LeftButtonReleasedInside() override;

private:
    bool FAllowGrayed = false;
};

// All radio buttons of one parent form a group: checking one unchecks the
// others, and only the checked one is reached by the tab key.
class TYRKRadioButton : public TYRKButtonControl {
    Q_OBJECT

public:
    explicit TYRKRadioButton(QWidget* Owner = nullptr);

    void SetChecked(bool Value) override;
    // Whether Control belongs to this button's group; every sibling does.
    virtual bool IsSameGroup(const QWidget* Control) const;

    // The classic flat glyph: with Framed the classic radio of edge 13 over
    // a filled square, else an ellipse of 11 with a dot when checked.
    void DrawOldRadioButtonFlat(QPainter& Canvas, const TRect& Rect, bool Framed) const;

protected:
    void DrawCheckIcon(QPainter& Canvas, const TRect& Rect) override;
    void SpaceReleased() override;
    void LeftButtonReleasedInside() override;
};

// A small button whose face its owner paints in OnPaint; it clicks only when
// the left button is released while the button is drawn pressed.
class TPaintButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool SimpleBorder READ SimpleBorder WRITE SetSimpleBorder)

public:
    explicit TPaintButton(QWidget* Owner = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool Value);
    bool ButtonDown() const { return FButtonDown; }
    void SetButtonDown(bool Value);
    bool MouseInControl() const { return FMouseInControl; }
    // The frame state the next paint draws.
    TDrawButtonState DrawState() const;

    TNotifyEvent OnClick;
    TPaintEvent OnPaint;

protected:
    virtual void FqStyleAlert();
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool FButtonDown = false;
    TColor FColor = GraphicProc::clBtnFace;
    bool FFlat = false;
    bool FMouseButtonDown = false;
    bool FMouseInControl = false;
    bool FSimpleBorder = true;
};
