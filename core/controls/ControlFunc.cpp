#include "core/controls/ControlFunc.h"

#include <QFont>
#include <QMetaObject>
#include <QWidget>

#include <limits>

namespace ControlFunc {

bool IsParent(const QWidget* Control, const QWidget* WinControl) {
    if (!Control || !WinControl) return false;
    for (const QWidget* w = Control->parentWidget(); w; w = w->parentWidget())
        if (w == WinControl) return true;
    return false;
}

bool IsParent(const QWidget* Control, const QList<QWidget*>& WinControls) {
    for (const QWidget* w : WinControls)
        if (IsParent(Control, w)) return true;
    return false;
}

bool IsWinControlOrParent(const QWidget* Control, const QWidget* WinControl) {
    if (!Control) return false;
    return Control == WinControl || IsParent(Control, WinControl);
}

QWidget* CheckParent(const QWidget* Control, const QMetaObject& Class) {
    if (!Control) return nullptr;
    for (QWidget* w = Control->parentWidget(); w; w = w->parentWidget())
        if (w->metaObject()->inherits(&Class)) return w;
    return nullptr;
}

QWidget* CheckParent(const QWidget* Control, const QString& ClassName) {
    if (!Control) return nullptr;
    for (QWidget* w = Control->parentWidget(); w; w = w->parentWidget())
        if (QLatin1StringView(w->metaObject()->className()) == ClassName) return w;
    return nullptr;
}

QWidget* CheckParentAndSelf(QWidget* Control, const QMetaObject& Class) {
    if (Control && Control->metaObject()->inherits(&Class)) return Control;
    return CheckParent(Control, Class);
}

QWidget* CheckParentChild(const QWidget* WinControl, const QMetaObject& Class) {
    if (!WinControl) return nullptr;
    for (QObject* child : WinControl->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->metaObject()->inherits(&Class)) return w;
    }
    return nullptr;
}

int32_t CountChildControls(const QWidget* WinControl, const QMetaObject& Class, int32_t Depth) {
    if (Depth == -1) Depth = std::numeric_limits<int32_t>::max();
    if (!WinControl || Depth <= 0) return 0;
    int32_t count = 0;
    for (QObject* child : WinControl->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        if (w->metaObject()->inherits(&Class)) ++count;
        count += CountChildControls(w, Class, Depth - 1);
    }
    return count;
}

bool EqualFonts(const QFont& A, const QFont& B) {
    return A.family() == B.family() && A.pointSizeF() == B.pointSizeF() &&
           A.pixelSize() == B.pixelSize() && A.weight() == B.weight() && A.italic() == B.italic() &&
           A.underline() == B.underline() && A.strikeOut() == B.strikeOut() &&
           A.fixedPitch() == B.fixedPitch();
}

bool Interleave(const QWidget* A, const QWidget* B) {
    const QRect a = A->geometry();
    const QRect b = B->geometry();
    const int aBottom = a.y() + a.height();
    const int bBottom = b.y() + b.height();
    const int aRight = a.x() + a.width();
    const int bRight = b.x() + b.width();
    return !(aBottom < b.y() || bBottom < a.y() || aRight < b.x() || bRight < a.x());
}

bool IsVisible(const QWidget* Control) {
    for (const QWidget* w = Control; w; w = w->parentWidget())
        if (w->isHidden()) return false;
    return Control != nullptr;
}

QString GetIdentFromClassName(const QString& ClassName) {
    static const QString prefix = QStringLiteral("TSCM");
    return ClassName.startsWith(prefix) ? ClassName.mid(prefix.size()) : QString();
}

QString GetIdentFromClassName(const QMetaObject& Class) {
    return GetIdentFromClassName(QString::fromLatin1(Class.className()));
}

QString GetIdentFromCompName(const QObject* Component) {
    static const QString prefix = QStringLiteral("AutoAlignGroupBox");
    if (!Component) return QString();
    const QString name = Component->objectName();
    return name.startsWith(prefix) ? name.mid(prefix.size()) : QString();
}

} // namespace ControlFunc
