#include "base/controls/YRKStdCtrlsLabels.h"

#include "base/text/StrFuncFiles.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QSizePolicy>

#include <cmath>
#include <numbers>

using namespace GraphicProc;

// ---- TYRKFileLabel ----

TYRKFileLabel::TYRKFileLabel(QWidget* Owner)
    : TYRKCustomLabel(Owner), FSeparator(StrFunc::cPathDelim) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The width is the layout's; the caption follows it.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    FillParts();
}

void TYRKFileLabel::SetFileName(const QString& Value) {
    if (Value == FFileName) return;
    FFileName = Value;
    FillParts();
    AdjustCaption();
}

void TYRKFileLabel::SetSeparator(const QString& Value) {
    if (Value == FSeparator) return;
    FSeparator = Value;
    FillParts();
    AdjustCaption();
}

void TYRKFileLabel::SetDirection(YRKStdCtrls::TDirection Value) {
    if (Value == FDirection) return;
    FDirection = Value;
    AdjustCaption();
}

void TYRKFileLabel::FillParts() {
    FParts.clear();
    if (FSeparator.isEmpty())
        FParts << FFileName;
    else
        FParts = FFileName.split(FSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    const QString& first = FParts.first();
    FFirstPartIsDrive = first.size() >= 2 && first.endsWith(u':');
}

int32_t TYRKFileLabel::TextWidth(const QString& S) const {
    return QFontMetrics(font()).horizontalAdvance(S);
}

void TYRKFileLabel::AdjustCaption() {
    const int32_t available = width();
    if (FFileName.isEmpty() || TextWidth(FFileName) <= available) {
        setText(FFileName);
        return;
    }
    const QString dots = QStringLiteral("...") + FSeparator;
    const QString& last = FParts.last();
    const int32_t lastWidth = TextWidth(last);
    const int32_t dotsWidth = TextWidth(dots);
    if (lastWidth + dotsWidth >= available) {
        setText(last);
        return;
    }
    QString head;
    int32_t start = 0;
    if (FFirstPartIsDrive) {
        head = FParts.first() + FSeparator;
        start = 1;
    }
    const int32_t used = TextWidth(head) + lastWidth + dotsWidth;
    if (used >= available) {
        setText(dots + last);
        return;
    }
    const int32_t n = int32_t(FParts.size()) - 2;
    QString middle;
    if (FDirection == YRKStdCtrls::drFromLeft) {
        for (int32_t i = n; i >= start; --i) {
            const QString candidate = FParts.at(i) + FSeparator + middle;
            if (used + TextWidth(candidate) > available) break;
            middle = candidate;
        }
        setText(head + dots + middle + last);
    } else {
        for (int32_t i = start; i <= n; ++i) {
            const QString candidate = middle + FParts.at(i) + FSeparator;
            if (used + TextWidth(candidate) > available) break;
            middle = candidate;
        }
        setText(head + middle + dots + last);
    }
}

void TYRKFileLabel::resizeEvent(QResizeEvent* Event) {
    TYRKCustomLabel::resizeEvent(Event);
    AdjustCaption();
}

void TYRKFileLabel::changeEvent(QEvent* Event) {
    TYRKCustomLabel::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) AdjustCaption();
}

// ---- TYRKRCustomLabel ----

TYRKRCustomLabel::TYRKRCustomLabel(QWidget* Owner) : TYRKCustomLabel(Owner) {
    setTextFormat(Qt::PlainText);
}

void TYRKRCustomLabel::SetHighlightColor(TColor Value) {
    if (Value == FHighlightColor) return;
    FHighlightColor = Value;
    RedrawLabel();
}

void TYRKRCustomLabel::SetShadowColor(TColor Value) {
    if (Value == FShadowColor) return;
    FShadowColor = Value;
    RedrawLabel();
}

void TYRKRCustomLabel::SetShadowOffset(int32_t Value) {
    if (Value == FShadowOffset) return;
    FShadowOffset = Value;
    RedrawLabel();
}

void TYRKRCustomLabel::SetShadowStyle(TShadowStyle Value) {
    if (Value == FShadowStyle) return;
    FShadowStyle = Value;
    RedrawLabel();
}

void TYRKRCustomLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    update();
}

TColor TYRKRCustomLabel::Color() const {
    return FromQColor(palette().color(QPalette::Window));
}

void TYRKRCustomLabel::SetColor(TColor Value) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(Value));
    setPalette(p);
    update();
}

void TYRKRCustomLabel::SetRotation(int32_t Value) {
    int32_t angle = Value > 0 ? Value % 360 : -(std::abs(Value) % 360);
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    if (angle == FRotationAngle) return;
    FRotationAngle = angle;
    // Only scalable fonts can be drawn at an angle.
    if (!FLoading && angle != 0 &&
        !QFontDatabase::isScalable(font().family(), font().styleName())) {
        QFont f = font();
        f.setFamily(QStringLiteral("Arial"));
        setFont(f);
    }
    RedrawLabel();
}

void TYRKRCustomLabel::RedrawLabel() {
    // An update repaints the whole label, the background behind a
    // transparent one included.
    AdjustSize();
    update();
}

QSize TYRKRCustomLabel::RotatedSize() const {
    const QFontMetrics metrics(font());
    const double w = metrics.horizontalAdvance(text());
    const double h = metrics.height();
    const double a = FRotationAngle * std::numbers::pi / 180.0;
    const int32_t rw =
        int32_t(std::lround(std::abs(std::cos(a) * w) + std::abs(std::sin(a) * h))) + FShadowOffset;
    const int32_t rh =
        int32_t(std::lround(std::abs(std::sin(a) * w) + std::abs(std::cos(a) * h))) + FShadowOffset;
    return {rw, rh};
}

QSize TYRKRCustomLabel::sizeHint() const {
    return RotatedSize();
}

QSize TYRKRCustomLabel::minimumSizeHint() const {
    return RotatedSize();
}

void TYRKRCustomLabel::AdjustSize() {
    // A layout places the label like an aligned control: it only learns the
    // new size from the size hint.
    if (!testAttribute(Qt::WA_LaidOut)) {
        const QSize s = RotatedSize();
        if (s != size()) resize(s);
    }
    updateGeometry();
}

void TYRKRCustomLabel::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    if (!FTransparent) canvas.fillRect(rect(), palette().color(QPalette::Window));
    const QFontMetrics metrics(font());
    const QString caption = text();
    const double w = metrics.horizontalAdvance(caption);
    const double h = metrics.height();
    const double a = FRotationAngle * std::numbers::pi / 180.0;
    const QSize rotated = RotatedSize();
    if (rotated != size() && !testAttribute(Qt::WA_LaidOut)) resize(rotated);

    const int32_t r = FRotationAngle;
    int32_t x = 0;
    int32_t y = 0;
    if (r >= 0 && r <= 90) {
        y = std::abs(int32_t(std::lround(std::sin(a) * w)));
    } else if (r >= -90 && r < 0) {
        x = std::abs(int32_t(std::lround(std::sin(a) * h)));
    } else if (r > 90) {
        x = std::abs(int32_t(std::lround(std::cos(a) * w)));
        y = rotated.height();
    } else {
        x = rotated.width();
        y = std::abs(int32_t(std::lround(std::cos(a) * h)));
    }

    canvas.setFont(font());
    canvas.setBrush(Qt::NoBrush);
    // Text cell's top-left at (X, Y), turned about that point.
    auto out = [&](int32_t X, int32_t Y, const QColor& Color) {
        canvas.save();
        canvas.translate(X, Y);
        canvas.rotate(-r);
        canvas.setPen(Color);
        canvas.drawText(QPointF(0, metrics.ascent()), caption);
        canvas.restore();
    };
    const QColor fontColor = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor highlight = ToQColor(FHighlightColor);
    const QColor shadow = ToQColor(FShadowColor);
    int32_t o = FShadowOffset;
    switch (FShadowStyle) {
    case sstNoShadow:
        out(x, y, fontColor);
        break;
    case sstLowered:
        o = -o;
        [[fallthrough]];
    case sstRaised:
        out(x - o, y - o, highlight);
        out(x + o, y + o, shadow);
        out(x, y, fontColor);
        break;
    case sstHasShadow:
        out(x + o, y + o, shadow);
        out(x, y, fontColor);
        break;
    case sstNormalWithDisable:
        if (isEnabled()) {
            out(x, y, fontColor);
        } else {
            out(x + o, y + o, highlight);
            out(x, y, shadow);
        }
        break;
    }
}
