// What the tests of module windows as a person sees them check on the
// screen: waiting for the window system, whether a control is shown whole
// inside the page that holds it, and the fields of a page in view.
#pragma once

#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "tests/TestWait.h"

#include <QFontMetrics>

#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace WindowOnScreenChecks {

// Handles events until Done holds; false when Milliseconds (a generous
// deadline by default, see tests/TestWait.h) pass first.
inline bool WaitFor(const std::function<bool()>& Done, int Milliseconds = TestWait::Deadline(),
                    std::source_location Where = std::source_location::current()) {
    return TestWait::Until(Done, Milliseconds, Where);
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

// Every field of Page in view of Window and painted: shown whole, its
// captions painted as they read, its unit button wide enough for the unit;
// a fault fails the test, named with Context. The number of fields checked.
inline int CheckFieldsInView(const QWidget* Window, QWidget* Page, const std::string& Context) {
    int checked = 0;
    for (TCalcNumContainer* field : Page->findChildren<TCalcNumContainer*>()) {
        if (!field->isVisibleTo(Window) || field->visibleRegion().isEmpty()) continue;
        ++checked;
        const std::string name = Context + " " + field->objectName().toStdString() + " " +
                                 field->CalcItemName().toStdString();
        EXPECT_EQ(ClippedBy(field, Page), QString()) << name;
        // A field of a grid row leaves its caption to the row's head.
        bool inGrid = false;
        for (const QWidget* w = field->parentWidget(); w && w != Page && !inGrid;
             w = w->parentWidget())
            inGrid = w->inherits("TCalcControlGrid");
        if (!inGrid)
            EXPECT_EQ(field->PaintedShortCaption(), field->ShortCaption()) << name;
        if (!field->PaintedLongCaption().isEmpty()) {
            EXPECT_EQ(field->PaintedLongCaption(), field->LongCaption()) << name;
        }
        TCalcNumEdit* edit = field->CalcNumEdit();
        const TCalcUnitButton* unit = edit ? edit->CalcUnitButton() : nullptr;
        if (unit && edit->UnitButtonVisible()) {
            EXPECT_GE(unit->width(),
                      QFontMetrics(edit->font()).horizontalAdvance(unit->Caption()) + 4)
                << name << " cuts its unit";
        }
    }
    return checked;
}

} // namespace WindowOnScreenChecks
