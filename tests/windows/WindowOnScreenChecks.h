// What the tests of module windows as a person sees them check on the
// screen: waiting for the window system, and whether a control is shown
// whole inside the page that holds it.
#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>

namespace WindowOnScreenChecks {

// Handles events until Done holds; false when Milliseconds pass first.
inline bool WaitFor(const std::function<bool()>& Done, int Milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!Done()) {
        if (timer.elapsed() > Milliseconds) return false;
        QTest::qWait(10);
    }
    return true;
}

// Where the widget is cut off by one of its parents, up to Top (a scroll
// area's content ends the search: it scrolls); empty when it is shown whole.
inline QString ClippedBy(const QWidget* Widget, const QWidget* Top) {
    QRect r = Widget->rect();
    for (const QWidget* w = Widget; w != Top && w->parentWidget(); w = w->parentWidget()) {
        r.translate(w->pos());
        const QWidget* parent = w->parentWidget();
        if (qobject_cast<const QScrollArea*>(parent->parentWidget())) break;
        if (!parent->rect().contains(r))
            return QStringLiteral("%1 cut by %2 (%3 not inside %4 wide)")
                .arg(Widget->objectName(), parent->objectName())
                .arg(r.right())
                .arg(parent->width());
    }
    return QString();
}

} // namespace WindowOnScreenChecks
