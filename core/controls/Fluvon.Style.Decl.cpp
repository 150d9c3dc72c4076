/*
 * Applies the one compile-time look, C_ControlStyle, to edits and tells controls whether to paint
 * a base line of their own. Both functions read the same constant, so changing it switches frames,
 * bevels and base lines together.
 */
#include "core/controls/Fluvon.Style.Decl.h"

#include "core/controls/ControlFunc.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Fluvon::Style::Decl {

// QDateTimeEdit does not derive from QLineEdit, so it needs a branch of its own. With csBevelLine
// a line edit loses its frame and gets the property set to true.
void SetBevelAndBorder(QWidget* Control) {
    if (auto* edit = qobject_cast<QLineEdit*>(Control)) {
        edit->setFrame(C_ControlStyle == csBox);
        edit->setProperty(cBevelBottomProperty, C_ControlStyle == csBevelLine);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(Control)) {
        // Only ever sets the property; the other two branches also write false.
        if (C_ControlStyle == csBevelLine) picker->setProperty(cBevelBottomProperty, true);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Control)) {
        memo->setFrameShape(C_ControlStyle == csBox ? QFrame::StyledPanel : QFrame::NoFrame);
        memo->setProperty(cBevelBottomProperty, C_ControlStyle == csBevelLine);
    }
}

bool WantEditBaseLine(const QWidget* Control) {
    return C_ControlStyle != csBox &&
           ControlFunc::CheckParent(Control, QStringLiteral("TAutoAlignGroupBox")) != nullptr;
}

} // namespace Fluvon::Style::Decl
