#include "core/controls/Fluvon.Style.Decl.h"

#include "core/controls/ControlFunc.h"

#include <QDateTimeEdit>
#include <QLineEdit>

namespace Fluvon::Style::Decl {

void SetBevelAndBorder(QWidget* Control) {
    if (auto* edit = qobject_cast<QLineEdit*>(Control)) {
        edit->setFrame(C_ControlStyle == csBox);
        edit->setProperty(cBevelBottomProperty, C_ControlStyle == csBevelLine);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(Control)) {
        if (C_ControlStyle == csBevelLine) picker->setProperty(cBevelBottomProperty, true);
    }
}

bool WantEditBaseLine(const QWidget* Control) {
    return C_ControlStyle != csBox &&
           ControlFunc::CheckParent(Control, QStringLiteral("TAutoAlignGroupBox")) != nullptr;
}

} // namespace Fluvon::Style::Decl
