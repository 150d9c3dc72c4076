#include "core/controls/ExtCalcControls.h"

#include <QStackedWidget>
#include <QWidget>

namespace ExtCalcControls {

bool MakeControlVisible(QObject* Control, bool Activate, bool ShowForm) {
    auto* widget = qobject_cast<QWidget*>(Control);
    if (!widget) return false;
    if (ShowForm) {
        QWidget* window = widget->window();
        if (window->isMinimized()) window->showNormal();
        window->show();
    }
    if (Activate) {
        // Select the page of every stack on the way up.
        QWidget* child = widget;
        for (QWidget* w = widget->parentWidget(); w; child = w, w = w->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
                if (stack->indexOf(child) >= 0) stack->setCurrentWidget(child);
            }
        }
    }
    // Reachable when nothing on the way up is hidden or disabled on purpose.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isHidden() && w != widget->window()) return false;
        if (!w->isEnabled()) return false;
    }
    return !widget->isHidden();
}

} // namespace ExtCalcControls
