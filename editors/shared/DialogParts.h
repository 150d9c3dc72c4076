// Parts the editors' dialogs build alike: the row of the OK and cancel
// buttons at their foot, and the group of buttons that open the property
// tables of a record.
#pragma once

#include <functional>
#include <map>
#include <span>

class QBoxLayout;
class QDialog;
class QGroupBox;
class QPushButton;
class QString;
class QWidget;

namespace DialogParts {

struct TOkCancel {
    QPushButton* Ok;
    QPushButton* Cancel;
};

// OkText (the default button, "ButtonOk") and CancelText ("ButtonCancel")
// at the right of a row added to Layout; they accept and reject Dialog.
TOkCancel AddOkCancelRow(QDialog& Dialog, QBoxLayout& Layout, const QString& OkText,
                         const QString& CancelText);

// A property table's button: its type, the symbol after its name, the digit
// of its Ctrl shortcut (0: none) and its column.
struct TTableButton {
    int PropType;
    const char16_t* Symbol;
    int Shortcut;
    bool Left;
};

// The group Title on Parent with a button per table ("<name of the table> -
// <symbol>", named "cxButtonEdit<type>") in the left or the right column,
// in the order of Tables; a click and the table's Ctrl shortcut on Dialog
// call Open with the type. Buttons receives the buttons by type.
QGroupBox* AddTableButtons(QWidget& Dialog, QWidget* Parent, const QString& Title,
                           std::span<const TTableButton> Tables,
                           const std::function<void(int PropType)>& Open,
                           std::map<int, QPushButton*>& Buttons);

} // namespace DialogParts
