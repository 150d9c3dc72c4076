// Routines over the control tree: ancestors and children of a class,
// counting descendants, overlap, visibility up the tree, fonts, and the
// identifiers that document and group-box names carry.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class QFont;
class QMetaObject;
class QObject;
class QWidget;

namespace ControlFunc {

// The window control is one of the control's ancestors (the control itself
// does not count); the list version: one of them is.
bool IsParent(const QWidget* Control, const QWidget* WinControl);
bool IsParent(const QWidget* Control, const QList<QWidget*>& WinControls);
// False without a control; true for the window control itself or below it.
bool IsWinControlOrParent(const QWidget* Control, const QWidget* WinControl);
// The nearest ancestor of the class or a class derived from it; the control
// itself does not count. nullptr when there is none.
QWidget* CheckParent(const QWidget* Control, const QMetaObject& Class);
// The nearest ancestor whose class name is exactly ClassName.
QWidget* CheckParent(const QWidget* Control, const QString& ClassName);
// The control itself when it is of the class, else CheckParent.
QWidget* CheckParentAndSelf(QWidget* Control, const QMetaObject& Class);
// The first direct child widget of the class, in child order.
QWidget* CheckParentChild(const QWidget* WinControl, const QMetaObject& Class);
// Descendant widgets of the class down to Depth levels (1: the children
// only; -1: no limit; 0: none).
int32_t CountChildControls(const QWidget* WinControl, const QMetaObject& Class, int32_t Depth);
// Same family, size, weight, slant, decoration and pitch. The toolkit keeps a
// font's colour in the palette and has no character sets, so they do not count.
bool EqualFonts(const QFont& A, const QFont& B);
// The rectangles of the two controls overlap or touch.
bool Interleave(const QWidget* A, const QWidget* B);
// Not hidden, and the same holds for every ancestor.
bool IsVisible(const QWidget* Control);
// The class name without its leading "TSCM"; empty for any other name.
QString GetIdentFromClassName(const QString& ClassName);
QString GetIdentFromClassName(const QMetaObject& Class);
// The object name without its leading "AutoAlignGroupBox"; empty for any other.
QString GetIdentFromCompName(const QObject* Component);

template <class T> T* CheckParent(const QWidget* Control) {
    return static_cast<T*>(CheckParent(Control, T::staticMetaObject));
}

} // namespace ControlFunc
