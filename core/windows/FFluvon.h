// The base windows of the program between the resizable base form and every
// window: here the least the calculation controls rely on, the window that
// shows the information about a control's calculation item, and the
// attachment of value dialogs to the fields once the window is built.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>

#include <cstdint>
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
    // The help context of a control of the window; 0 here.
    virtual int32_t GetHelpContext(QWidget* AControl) const;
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

// Base of the module windows: here only the name of the module's help project.
class TFormFluvonMain : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormFluvonMain(QWidget* AOwner = nullptr);

    // Without extension; empty when the module has no help project.
    const QString& HelpProjectName() const { return FHelpProjectName; }
    void SetHelpProjectName(const QString& Value) { FHelpProjectName = Value; }

private:
    QString FHelpProjectName;
};

namespace FFluvon {

// The modal item information window; it belongs to the help authoring tools,
// which install it. Without one ShowControlInfos shows nothing.
using TShowItemInfoHook = std::function<void(TCalcItem* Item, QWidget* Control)>;
void SetShowItemInfoHook(TShowItemInfoHook Hook);

} // namespace FFluvon
