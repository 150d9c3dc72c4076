#include "base/forms/FQHintWindow.h"

#include "base/forms/GraphicProc.h"
#include "base/rtl/Translate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

using namespace GraphicProc;

namespace {

constexpr int32_t cMaxHintWidth = 300;
constexpr int32_t cHideAfterMs = 10000;
int32_t gHintHidePause = cHideAfterMs;

QFont HintFont() {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(12);
    return font;
}

bool EndsWithLineBreak(const QString& S) {
    return S.endsWith(u'\n') || S.endsWith(u'\r');
}

// Shows our hint for widgets with a tool tip and hides it again when the
// mouse leaves, a key or button is pressed or some time has passed.
class THintFilter : public QObject {
public:
    explicit THintFilter(QObject* Parent) : QObject(Parent) {
        fHideTimer.setSingleShot(true);
        fHideTimer.setInterval(cHideAfterMs);
        connect(&fHideTimer, &QTimer::timeout, this, [this] { HideHint(); });
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(Watched);
            if (!widget) break;
            QString tip = widget->toolTip();
            // The viewport of a scroll area shows the area's tool tip.
            if (tip.isEmpty())
                if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
                    area && area->viewport() == widget)
                    tip = area->toolTip();
            if (tip.isEmpty()) {
                HideHint();
                break;
            }
            const auto* help = static_cast<QHelpEvent*>(Event);
            FQHintWindow::HintWindow()->ActivateHint(help->globalPos() + QPoint(2, 16), tip);
            fHideTimer.start(gHintHidePause);
            return true;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            HideHint();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void HideHint() {
        if (gWindow && gWindow->isVisible()) gWindow->hide();
    }

public:
    static inline QPointer<TFQHintWindow> gWindow;

private:
    QTimer fHideTimer;
};

THintFilter* gFilter = nullptr;

void InstallAtStart() {
    FQHintWindow::InstallHintWindow();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAtStart)

TFQHintWindow::TFQHintWindow(QWidget* Parent)
    : QWidget(Parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FQHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(HintFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
}

void TFQHintWindow::SetCaption(const QString& Value) {
    if (Value == fCaption) return;
    fCaption = Value;
    update();
}

QRect TFQHintWindow::PlainHintRect(int32_t MaxWidth, const QString& AHint) const {
    const QFontMetrics metrics(font());
    QRect rect =
        metrics.boundingRect(QRect(0, 0, MaxWidth, 0), Qt::TextWordWrap | Qt::AlignLeft, AHint);
    rect.moveTo(0, 0);
    // A trailing line break opens a line of its own, as the platform measures it.
    if (EndsWithLineBreak(AHint)) rect.setHeight(rect.height() + metrics.height());
    rect.adjust(0, 0, 6, 2);
    return rect;
}

QRect TFQHintWindow::CalcHintRect(int32_t MaxWidth, const QString& AHint) const {
    QRect rect = PlainHintRect(MaxWidth, AHint);
    QPixmap probe(1, 1);
    QPainter canvas(&probe);
    canvas.setFont(font());
    rect.setWidth(GetGreekTextExtent(AHint, canvas).width() + 6);
    if (EndsWithLineBreak(AHint))
        rect.setHeight(
            std::max(0, rect.height() -
                            canvas.fontMetrics().boundingRect(QStringLiteral("AÄgWyr")).height()));
    return rect;
}

void TFQHintWindow::ActivateHint(const QPoint& Pos, const QString& AHint) {
    const QString shown = FQHintWindow::FqShowHint(AHint);
    SetCaption(shown);
    QRect rect = CalcHintRect(cMaxHintWidth, shown);
    rect.moveTopLeft(Pos);
    // Kept on the screen of the point.
    if (const QScreen* screen = QGuiApplication::screenAt(Pos)) {
        const QRect area = screen->availableGeometry();
        if (rect.right() > area.right()) rect.moveRight(area.right());
        if (rect.bottom() > area.bottom()) rect.moveBottom(Pos.y() - 20);
        if (rect.left() < area.left()) rect.moveLeft(area.left());
    }
    setGeometry(rect);
    show();
    raise();
    update();
}

void TFQHintWindow::paintEvent(QPaintEvent* /*Event*/) {
    QPainter canvas(this);
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::ToolTipText));
    TRect area = TRect::FromQRect(rect());
    area.Left += 2;
    area.Top += 2;
    DrawFormatText(fCaption, canvas, area, true, taLeftJustify, true);
}

namespace FQHintWindow {

QString FqShowHint(const QString& HintStr) {
    return Rtl::Translate(HintStr);
}

int32_t HintHidePause() {
    return gHintHidePause;
}

void SetHintHidePause(int32_t Milliseconds) {
    gHintHidePause = Milliseconds > 0 ? Milliseconds : cHideAfterMs;
}

TFQHintWindow* HintWindow() {
    if (!THintFilter::gWindow) THintFilter::gWindow = new TFQHintWindow;
    return THintFilter::gWindow;
}

void InstallHintWindow() {
    if (gFilter || !QCoreApplication::instance()) return;
    gFilter = new THintFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gFilter);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { gFilter = nullptr; });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { delete THintFilter::gWindow.data(); });
}

} // namespace FQHintWindow
