// The base windows of the program between the resizable base form and every
// window: here the least the calculation controls rely on, the window that
// shows the information about a control's calculation item, and the
// attachment of value dialogs to the fields once the window is built.
#pragma once

#include "base/forms/FMinMax.h"

#include <functional>

class QWidget;
class TCalcItem;

// Base of the program's windows.
class TFormFluvonBasic : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormFluvonBasic(QWidget* AOwner = nullptr);

    // The window's controls are in place: its value dialogs join the
    // numeric fields of their items.
    virtual void Loaded();
};

// Base of the dialogs and tool windows, and of the module windows.
class TFormFluvon : public TFormFluvonBasic {
    Q_OBJECT

public:
    explicit TFormFluvon(QWidget* AOwner = nullptr);

    // Shows the modal information window about the control and its
    // calculation item (none when the control is bound to nothing).
    virtual void ShowControlInfos(QWidget* AControl);
};

namespace FFluvon {

// The modal item information window; it belongs to the help authoring tools,
// which install it. Without one ShowControlInfos shows nothing.
using TShowItemInfoHook = std::function<void(TCalcItem* Item, QWidget* Control)>;
void SetShowItemInfoHook(TShowItemInfoHook Hook);

} // namespace FFluvon
