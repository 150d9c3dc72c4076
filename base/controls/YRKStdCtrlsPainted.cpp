#include "base/controls/YRKStdCtrlsPainted.h"

#include "base/forms/YRKProcs.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

using namespace GraphicProc;

namespace {

// Edge of the classic glyphs.
constexpr int32_t cClassicGlyph = 13;
// Measures the caption's line height.
const QString cHeightText = QStringLiteral("A\u00C4gWyr");

// The classic style whose primitives draw the classic glyphs; it lives as
// long as the application.
QStyle* ClassicStyle() {
    static QPointer<QStyle> style;
    if (!style && qApp) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style) style->setParent(qApp);
    }
    return style.data();
}

QStyle::State ClassicState(TDrawCheckBoxState DrawState, TCheckBoxState CheckState) {
    QStyle::State state;
    if (DrawState != dcsDisabled) state |= QStyle::State_Enabled;
    if (DrawState == dcsHover) state |= QStyle::State_MouseOver;
    if (DrawState == dcsPressed) state |= QStyle::State_Sunken;
    switch (CheckState) {
    case cbChecked:
        state |= QStyle::State_On;
        break;
    case cbGrayed:
        state |= QStyle::State_NoChange;
        break;
    case cbUnchecked:
        state |= QStyle::State_Off;
        break;
    }
    return state;
}

// The classic 3D glyph, 13 x 13 centred in Rect.
void DrawClassicGlyph(QPainter& Canvas, QStyle::PrimitiveElement Element, const QWidget& Control,
                      TDrawCheckBoxState DrawState, TCheckBoxState CheckState, const TRect& Rect) {
    QStyle* style = ClassicStyle();
    if (!style) return;
    QStyleOptionButton option;
    option.initFrom(&Control);
    option.rect =
        QRect(Rect.Left + (Rect.Width() - cClassicGlyph) / 2,
              Rect.Top + (Rect.Height() - cClassicGlyph) / 2, cClassicGlyph, cClassicGlyph);
    option.state = ClassicState(DrawState, CheckState);
    style->drawPrimitive(Element, &option, &Canvas, nullptr);
}

bool IsPlainSpace(const QKeyEvent* Event) {
    const Qt::KeyboardModifiers shifts =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return Event->key() == Qt::Key_Space && !(Event->modifiers() & shifts);
}

bool ApplicationIsActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive ||
           QApplication::activeWindow() != nullptr;
}

} // namespace

namespace YRKStdCtrls {

TButtonControlLayout ButtonControlLayout(int32_t Width, int32_t Height, int32_t TextHeight,
                                         int32_t Glyph, int32_t YOffset, int32_t Gap,
                                         TAlignment GlyphSide, TVertAlignment VertAlignment) {
    const int32_t m = std::max(TextHeight, Glyph);
    int32_t captionTop = 0;
    int32_t glyphTop = 0;
    switch (VertAlignment) {
    case taTopJustify:
        captionTop = YOffset + (m - TextHeight + 1) / 2;
        glyphTop = YOffset + (m - Glyph) / 2;
        break;
    case taBottomJustify:
        captionTop = Height - m - YOffset + (m - TextHeight + 1) / 2;
        glyphTop = Height - Glyph - YOffset + (m - Glyph) / 2;
        break;
    case taVCenter:
        captionTop = (Height - TextHeight) / 2;
        glyphTop = (Height - Glyph + 1) / 2;
        break;
    }
    TButtonControlLayout layout;
    if (GlyphSide == taRightJustify) {
        layout.CaptionRect = {0, captionTop, Width - Glyph - Gap, Height};
        layout.GlyphRect = {Width - Glyph, glyphTop, Width, glyphTop + Glyph};
    } else {
        layout.CaptionRect = {Glyph + Gap, captionTop, Width, Height};
        layout.GlyphRect = {0, glyphTop, Glyph, glyphTop + Glyph};
    }
    return layout;
}

} // namespace YRKStdCtrls

// ---- TYRKButtonControl ----

TYRKButtonControl::TYRKButtonControl(QWidget* Owner) : QWidget(Owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(width(), 17);
    SetTabStop(true);
    FqStyle()->AddControl(this, [this](TFqStyle*) { FqStyleChange(); });
    WatchParent();
}

TYRKButtonControl::~TYRKButtonControl() = default;

void TYRKButtonControl::FqStyleChange() {
    RepaintCheckBox(true);
}

TRect TYRKButtonControl::GlyphStrip() const {
    // The glyph sits at the side Alignment names, so that side is repainted.
    if (FAlignment == taRightJustify) return {width() - FOffset, 0, width(), height()};
    return {0, 0, FOffset, height()};
}

void TYRKButtonControl::RepaintCheckBox(bool Force) {
    if (Force || StateCode() != FLastPaintedCheckStates) update(GlyphStrip().ToQRect());
}

int32_t TYRKButtonControl::StateCode() const {
    return int32_t(FCheckBoxState) + 100 * int32_t(FCheckState) + 10000 * int32_t(FChecked);
}

void TYRKButtonControl::RefreshCheckBoxStates() {
    if (!isEnabled())
        SetCheckBoxState(dcsDisabled);
    else if (FIsMouseInControl)
        SetCheckBoxState(dcsHover);
    else
        SetCheckBoxState(dcsNormal);
    if (Checked())
        SetCheckState(cbChecked);
    else if (FCheckState == cbChecked)
        SetCheckState(cbUnchecked);
}

void TYRKButtonControl::SetCheckBoxState(TDrawCheckBoxState Value) {
    if (Value == FCheckBoxState) return;
    FCheckBoxState = Value;
    RepaintCheckBox(false);
}

void TYRKButtonControl::SetCheckState(TCheckBoxState Value) {
    if (Value == FCheckState) return;
    FCheckState = Value;
    SetChecked(Value == cbChecked);
    RepaintCheckBox(false);
}

void TYRKButtonControl::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    RefreshCheckBoxStates();
}

void TYRKButtonControl::Toggle() {
    SetChecked(!Checked());
}

void TYRKButtonControl::Click() {
    if (OnClick) OnClick(this);
}

TColor TYRKButtonControl::Color() const {
    return FromQColor(palette().color(QPalette::Window));
}

void TYRKButtonControl::SetColor(TColor Value) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(Value));
    setPalette(p);
    update();
}

void TYRKButtonControl::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    update();
}

void TYRKButtonControl::SetAlignmentText(TAlignment Value) {
    if (Value == FAlignmentText) return;
    FAlignmentText = Value;
    update();
}

void TYRKButtonControl::SetCaption(const QString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    update();
}

void TYRKButtonControl::SetPaintGrayDisabled(bool Value) {
    FPaintGrayDisabled = Value;
    update();
}

void TYRKButtonControl::SetStyle(TEPaintStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    RepaintCheckBox(true);
}

void TYRKButtonControl::SetUseParentFontNameAndCharset(bool Value) {
    if (Value == FUseParentFontNameAndCharset) return;
    FUseParentFontNameAndCharset = Value;
    ApplyFontFromParent();
}

void TYRKButtonControl::SetVertAlignment(TVertAlignment Value) {
    if (Value == FVertAlignment) return;
    FVertAlignment = Value;
    update();
}

void TYRKButtonControl::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    update();
}

void TYRKButtonControl::SetYOffset(int32_t Value) {
    if (Value == FYOffset) return;
    FYOffset = Value;
    update();
}

void TYRKButtonControl::SetOffset(int32_t Value) {
    if (Value == FOffset) return;
    FOffset = Value;
    RepaintCheckBox(false);
}

bool TYRKButtonControl::TabStop() const {
    return (focusPolicy() & Qt::TabFocus) != 0;
}

void TYRKButtonControl::SetTabStop(bool Value) {
    setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TYRKButtonControl::ApplyFontFromParent() {
    if (!FUseParentFontNameAndCharset || !parentWidget()) return;
    const QFont& parentFont = parentWidget()->font();
    if (font().family() == parentFont.family()) return;
    QFont f = font();
    f.setFamily(parentFont.family());
    setFont(f);
}

void TYRKButtonControl::WatchParent() {
    if (FWatchedParent == parentWidget()) return;
    if (FWatchedParent) FWatchedParent->removeEventFilter(this);
    FWatchedParent = parentWidget();
    if (FWatchedParent) FWatchedParent->installEventFilter(this);
}

bool TYRKButtonControl::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FWatchedParent && Event->type() == QEvent::FontChange) ApplyFontFromParent();
    return QWidget::eventFilter(Watched, Event);
}

bool TYRKButtonControl::event(QEvent* Event) {
    if (Event->type() == QEvent::ParentChange) {
        WatchParent();
        ApplyFontFromParent();
    }
    return QWidget::event(Event);
}

bool TYRKButtonControl::GetWantOldStyle() const {
    switch (FStyle) {
    case psOldStyle:
        return true;
    case psXPStyle:
        return YRKProcs::RunningInVCL();
    case psNative:
        break;
    }
    return YRKProcs::RunningInVCL() || !IsXPThemeActive() || FqStyle()->WantFluvon6Style();
}

TButtonControlLayout TYRKButtonControl::Layout() const {
    return YRKStdCtrls::ButtonControlLayout(width(), height(), QFontMetrics(font()).height(),
                                            FOffset, FYOffset, YRKProcs::RadioOffset(true),
                                            FAlignment, FVertAlignment);
}

QSize TYRKButtonControl::sizeHint() const {
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&device);
    canvas.setFont(font());
    const QSize extent = GetFormatTextExtent(FCaption, canvas);
    const int32_t line = QFontMetrics(font()).height();
    return {FOffset + YRKProcs::RadioOffset(true) + extent.width() + 4,
            std::max({17, line + 2, FOffset + 2 * FYOffset})};
}

void TYRKButtonControl::DrawCheckIcon(QPainter&, const TRect&) {}

void TYRKButtonControl::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), palette().color(QPalette::Window));
    canvas.setFont(font());
    const TButtonControlLayout layout = Layout();
    const QSize extent = GetFormatTextExtent(FCaption, canvas);
    const TRect& caption = layout.CaptionRect;

    // The font colour whatever the enabled state, unless drawn embossed.
    const QColor fontColor = palette().color(QPalette::Active, QPalette::WindowText);
    if (isEnabled() || !FPaintGrayDisabled) {
        canvas.setPen(fontColor);
        DrawFormatText(FCaption, canvas, caption, FWordWrap, FAlignmentText, false);
    } else {
        canvas.setPen(QColor(Qt::white));
        const TRect moved{caption.Left + 1, caption.Top + 1, caption.Right + 1, caption.Bottom + 1};
        DrawFormatText(FCaption, canvas, moved, FWordWrap, FAlignmentText, false);
        canvas.setPen(QColor(192, 192, 192));
        DrawFormatText(FCaption, canvas, caption, FWordWrap, FAlignmentText, false);
    }

    DrawCheckIcon(canvas, layout.GlyphRect);
    FLastPaintedCheckStates = StateCode();

    if (hasFocus()) {
        const int32_t right = std::min(caption.Left + extent.width() + 1, caption.Right);
        const int32_t bottom = std::min(caption.Top + extent.height() + 1, caption.Bottom);
        const TRect focus{caption.Left - 2 - 1, caption.Top + 1 - 1, right + 1, bottom + 1};
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = focus.ToQRect();
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &canvas, this);
    }
}

void TYRKButtonControl::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        RefreshCheckBoxStates();
        update();
    }
}

void TYRKButtonControl::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    update();
}

void TYRKButtonControl::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    update();
}

void TYRKButtonControl::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    update();
}

void TYRKButtonControl::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    update();
}

void TYRKButtonControl::SetIsMouseInControl(bool Value) {
    if (Value == FIsMouseInControl) return;
    FIsMouseInControl = Value;
    RefreshCheckBoxStates();
}

void TYRKButtonControl::enterEvent(QEnterEvent* Event) {
    QWidget::enterEvent(Event);
    SetIsMouseInControl(true);
}

void TYRKButtonControl::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    SetIsMouseInControl(false);
}

void TYRKButtonControl::mousePressEvent(QMouseEvent* Event) {
    SetCheckBoxState(dcsPressed);
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    Event->accept();
}

void TYRKButtonControl::mouseMoveEvent(QMouseEvent* Event) {
    SetCheckBoxState(dcsHover);
    Event->accept();
}

void TYRKButtonControl::mouseReleaseEvent(QMouseEvent* Event) {
    RefreshCheckBoxStates();
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        LeftButtonReleasedInside();
    Event->accept();
}

void TYRKButtonControl::LeftButtonReleasedInside() {
    Click();
}

void TYRKButtonControl::SpaceReleased() {
    Click();
}

void TYRKButtonControl::keyPressEvent(QKeyEvent* Event) {
    if (IsPlainSpace(Event)) {
        if (!Event->isAutoRepeat()) SetCheckBoxState(dcsPressed);
        Event->accept();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TYRKButtonControl::keyReleaseEvent(QKeyEvent* Event) {
    if (IsPlainSpace(Event) && !Event->isAutoRepeat()) {
        SpaceReleased();
        RefreshCheckBoxStates();
        Event->accept();
        return;
    }
    QWidget::keyReleaseEvent(Event);
}

// ---- TYRKCheckBox ----

TYRKCheckBox::TYRKCheckBox(QWidget* Owner) : TYRKButtonControl(Owner) {
    SetOffset(YRKProcs::ScalePix(cClassicGlyph));
    resize(97, height());
}

void TYRKCheckBox::SetAllowGrayed(bool Value) {
    if (Value == FAllowGrayed) return;
    FAllowGrayed = Value;
    RepaintCheckBox(false);
}

void TYRKCheckBox::SetState(TCheckBoxState Value) {
    if (Value != CheckState()) SetCheckState(Value);
}

void TYRKCheckBox::SpaceReleased() {
    // Clicks like the mouse does, so OnClick sees every toggle by the user.
    Toggle();
    TYRKButtonControl::SpaceReleased();
}

void TYRKCheckBox::LeftButtonReleasedInside() {
    Toggle();
    TYRKButtonControl::LeftButtonReleasedInside();
}

void TYRKCheckBox::DrawCheckIcon(QPainter& Canvas, const TRect& Rect) {
    if (GetWantOldStyle())
        DrawClassicGlyph(Canvas, QStyle::PE_IndicatorCheckBox, *this, CheckBoxState(), CheckState(),
                         Rect);
    else
        DrawXPCheckBox(Canvas, CheckBoxState(), CheckState(), Rect);
}

void TYRKCheckBox::DrawOldCheckBoxFlat(QPainter& Canvas, const TRect& Rect) const {
    constexpr int32_t size = 11;
    const int32_t left = Rect.Left + (Rect.Width() - size) / 2;
    const int32_t top = Rect.Top + (Rect.Height() - size) / 2;
    Canvas.save();
    const bool white = isEnabled() && CheckBoxState() != dcsDisabled && CheckState() != cbGrayed;
    Canvas.setPen(QPen(ToQColor(white ? clBlack : clGrayText), 1));
    Canvas.setBrush(ToQColor(white ? clWhite : clBtnFace));
    Canvas.drawRect(left, top, size - 1, size - 1);
    if (Checked()) {
        Canvas.setPen(QPen(ToQColor(clBlack), 1));
        for (int32_t i = 0; i < 3; ++i) {
            const QPoint mark[] = {
                {left + 2, top + 6 - i}, {left + 4, top + 8 - i}, {left + 9, top + 3 - i}};
            Canvas.drawPolyline(mark, 3);
        }
    }
    Canvas.restore();
}

// ---- TYRKRadioButton ----

TYRKRadioButton::TYRKRadioButton(QWidget* Owner) : TYRKButtonControl(Owner) {
    SetOffset(YRKProcs::ScalePix(cClassicGlyph));
    resize(113, height());
    SetTabStop(false);
}

bool TYRKRadioButton::IsSameGroup(const QWidget*) const {
    return true;
}

void TYRKRadioButton::SetChecked(bool Value) {
    if (Value != Checked()) {
        TYRKButtonControl::SetChecked(Value);
        if (Checked() && parentWidget()) {
            const auto siblings =
                parentWidget()->findChildren<TYRKRadioButton*>(Qt::FindDirectChildrenOnly);
            for (TYRKRadioButton* other : siblings)
                if (other != this && IsSameGroup(other)) other->SetChecked(false);
        }
    }
    SetTabStop(Checked());
}

void TYRKRadioButton::SpaceReleased() {
    SetChecked(true);
    TYRKButtonControl::SpaceReleased();
}

void TYRKRadioButton::LeftButtonReleasedInside() {
    SetChecked(true);
    TYRKButtonControl::LeftButtonReleasedInside();
}

void TYRKRadioButton::DrawCheckIcon(QPainter& Canvas, const TRect& Rect) {
    if (GetWantOldStyle())
        DrawClassicGlyph(Canvas, QStyle::PE_IndicatorRadioButton, *this, CheckBoxState(),
                         CheckState(), Rect);
    else
        DrawXPRadioButton(Canvas, CheckBoxState(), CheckState(), Rect);
}

void TYRKRadioButton::DrawOldRadioButtonFlat(QPainter& Canvas, const TRect& Rect,
                                             bool Framed) const {
    Canvas.save();
    if (Framed) {
        const TRect square{Rect.Left + (Rect.Width() - cClassicGlyph) / 2,
                           Rect.Top + (Rect.Height() - cClassicGlyph) / 2, 0, 0};
        const TRect glyph{square.Left, square.Top, square.Left + cClassicGlyph,
                          square.Top + cClassicGlyph};
        Canvas.fillRect(glyph.ToQRect(), palette().color(QPalette::Window));
        DrawClassicGlyph(Canvas, QStyle::PE_IndicatorRadioButton, *this, CheckBoxState(),
                         CheckState(), glyph);
    } else {
        constexpr int32_t size = 11;
        const int32_t left = Rect.Left + (Rect.Width() - size) / 2;
        const int32_t top = Rect.Top + (Rect.Height() - size) / 2;
        Canvas.setRenderHint(QPainter::Antialiasing, false);
        Canvas.setPen(QPen(ToQColor(clBlack), 1));
        Canvas.setBrush(ToQColor(isEnabled() ? clWhite : clBtnFace));
        Canvas.drawEllipse(left, top, size - 1, size - 1);
        if (Checked()) {
            Canvas.setBrush(ToQColor(clBlack));
            Canvas.drawEllipse(left + 4, top + 4, size - 9, size - 9);
        }
    }
    Canvas.restore();
}

// ---- TPaintButton ----

TPaintButton::TPaintButton(QWidget* Owner) : QWidget(Owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    FqStyle()->AddControl(this, [this](TFqStyle*) { FqStyleAlert(); });
}

void TPaintButton::FqStyleAlert() {
    update();
}

void TPaintButton::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    update();
}

void TPaintButton::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    update();
}

void TPaintButton::SetSimpleBorder(bool Value) {
    if (Value == FSimpleBorder) return;
    FSimpleBorder = Value;
    update();
}

void TPaintButton::SetButtonDown(bool Value) {
    if (Value == FButtonDown) return;
    FButtonDown = Value;
    update();
}

TDrawButtonState TPaintButton::DrawState() const {
    if (FButtonDown && isEnabled()) return dbsDown;
    if (FFlat && YRKProcs::RunningInVCL()) return dbsBlackFlat;
    if (FMouseButtonDown || !FFlat || (FMouseInControl && isEnabled())) return dbsUp;
    return dbsFlat;
}

void TPaintButton::paintEvent(QPaintEvent*) {
    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(palette().color(QPalette::Window));
    {
        QPainter canvas(&surface);
        const TDrawButtonState state = DrawState();
        const bool classic = FqStyle()->WantFluvon6Style();
        if (classic)
            DrawButtonFrame(canvas, {0, 0, width() - 2, height() - 2}, state, FSimpleBorder, true);
        canvas.setBrush(ToQColor(FColor));
        canvas.setPen(QPen(ToQColor(clBlack), 1, Qt::SolidLine));
        const TRect face{0, 0, width() - 1, height() - 1};
        if (classic)
            DrawButtonFrame(canvas, face, state, FSimpleBorder, false);
        else
            DrawXPButton(canvas, state, face);
        if (OnPaint) OnPaint(this, canvas);
    }
    QPainter target(this);
    const QRect copied(0, 0, std::max(0, width() - 1), std::max(0, height() - 1));
    target.fillRect(rect(), palette().color(QPalette::Window));
    target.drawImage(copied, surface, copied);
}

void TPaintButton::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) update();
}

void TPaintButton::enterEvent(QEnterEvent* Event) {
    QWidget::enterEvent(Event);
    if (ApplicationIsActive() && FFlat && !FMouseInControl && isEnabled()) {
        FMouseInControl = true;
        update();
    }
}

void TPaintButton::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    if (FFlat && FMouseInControl && isEnabled()) {
        FMouseInControl = false;
        update();
    }
}

void TPaintButton::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(Event);
        return;
    }
    FMouseButtonDown = true;
    FButtonDown = true;
    update();
    Event->accept();
}

void TPaintButton::mouseMoveEvent(QMouseEvent* Event) {
    if (!FMouseButtonDown || !(Event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(Event);
        return;
    }
    const QPoint p = Event->position().toPoint();
    SetButtonDown(p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() < height());
    Event->accept();
}

void TPaintButton::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(Event);
        return;
    }
    FMouseButtonDown = false;
    const bool click = FButtonDown;
    FButtonDown = false;
    update();
    if (click && OnClick) OnClick(this);
    Event->accept();
}
