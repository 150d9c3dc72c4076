#include "core/windows/ButtonPanel.h"

#include <QCursor>
#include <QMouseEvent>

TButtonPanel::TButtonPanel(QWidget* AOwner) : QFrame(AOwner) {
    setLineWidth(1);
    SetBevelOuter(bvRaised);
}

void TButtonPanel::SetDown(bool Value) {
    FDown = Value;
    RefreshState();
}

void TButtonPanel::SetFlat(bool Value) {
    FFlat = Value;
    RefreshState();
}

void TButtonPanel::SetKeepDown(bool Value) {
    FKeepDown = Value;
    RefreshState();
}

bool TButtonPanel::MouseInControl() const {
    const QRect screenRect(mapToGlobal(QPoint(0, 0)), size());
    const QPoint cursor = QCursor::pos();
    // Edges count as inside, the right and bottom ones included.
    return cursor.x() >= screenRect.left() && cursor.x() <= screenRect.left() + width() &&
           cursor.y() >= screenRect.top() && cursor.y() <= screenRect.top() + height();
}

void TButtonPanel::SetBevelOuter(TBevel Value) {
    if (Value == fBevelOuter) return;
    fBevelOuter = Value;
    switch (Value) {
    case bvNone:
        setFrameStyle(QFrame::NoFrame);
        break;
    case bvLowered:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case bvRaised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    }
}

void TButtonPanel::RefreshState() {
    TBevel bevel;
    if (FKeepDown)
        bevel = FDown ? bvLowered : bvRaised;
    else if (FFlat) {
        if (fMouseInside)
            bevel = FMouseIsPressed ? bvLowered : bvRaised;
        else
            bevel = FMouseIsPressed ? bvRaised : bvNone;
    } else
        bevel = fMouseInside && FMouseIsPressed ? bvLowered : bvRaised;
    SetBevelOuter(bevel);
}

void TButtonPanel::enterEvent(QEnterEvent* Event) {
    QFrame::enterEvent(Event);
    fMouseInside = true;
    RefreshState();
}

void TButtonPanel::leaveEvent(QEvent* Event) {
    QFrame::leaveEvent(Event);
    fMouseInside = false;
    RefreshState();
}

void TButtonPanel::mousePressEvent(QMouseEvent* Event) {
    QFrame::mousePressEvent(Event);
    if (Event->button() == Qt::LeftButton) {
        if (FKeepDown) FDown = !FDown;
        FMouseIsPressed = true;
    }
    RefreshState();
}

void TButtonPanel::mouseMoveEvent(QMouseEvent* Event) {
    QFrame::mouseMoveEvent(Event);
    fMouseInside = rect().adjusted(0, 0, 1, 1).contains(Event->position().toPoint());
    RefreshState();
}

void TButtonPanel::mouseReleaseEvent(QMouseEvent* Event) {
    QFrame::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton) FMouseIsPressed = false;
    RefreshState();
}
