// A notification-area icon with a tool tip, an animation through a list of
// icons, a pop-up menu on the right button, the menu's default item on a left
// double click and mouse events for its owner. The desktop's tray reports
// activations; they are fed to HandleTrayMessage as the mouse messages of a
// click, which decides what happens.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/qor/misctype.h"

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

#include <cstdint>
#include <functional>

class QMenu;
class QTimer;
class TYRKIcon;
class TYRKIconList;

using TMouseButtons = QFlags<Qt::MouseButton>;
using TTrayMouseEvent = std::function<void(QObject* Sender, Qt::MouseButton Button,
                                           TShiftState Shift, int32_t X, int32_t Y)>;
using TTrayMouseMoveEvent =
    std::function<void(QObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;

// Mouse messages of the tray callback.
enum : uint32_t {
    cTrayMouseMove = 0x0200,
    cTrayLButtonDown = 0x0201,
    cTrayLButtonUp = 0x0202,
    cTrayLButtonDblClk = 0x0203,
    cTrayRButtonDown = 0x0204,
    cTrayRButtonUp = 0x0205,
    cTrayRButtonDblClk = 0x0206,
    cTrayMButtonDown = 0x0207,
    cTrayMButtonUp = 0x0208,
    cTrayMButtonDblClk = 0x0209
};

// A menu whose property of this name is false is not popped up on a right
// click, which then fires OnClick.
inline constexpr const char* cAutoPopupProperty = "AutoPopup";

// What is asked of the tray.
enum TTrayRequest : uint8_t { trAdd, trModify, trDelete };

class TYRKTrayIcon : public QObject {
    Q_OBJECT

public:
    // Tool tips hold at most this many characters.
    static constexpr int32_t cMaxTipLength = 127;

    explicit TYRKTrayIcon(QObject* AOwner = nullptr);
    ~TYRKTrayIcon() override;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    // The icon is shown in the tray now.
    bool Added() const { return FAdded; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    TYRKIcon* Icon() const { return FIcon; }
    void SetIcon(const TYRKIcon* Value);
    TYRKIconList* Icons() const { return FIconList; }
    void SetIcons(const TYRKIconList* Value);
    // True only while Icons holds at least one icon.
    bool Animated() const { return FAnimated; }
    void SetAnimated(bool Value);
    uint16_t Interval() const { return FInterval; }
    void SetInterval(uint16_t Value);
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Value);
    int32_t IconIndex() const { return FIconIndex; }
    TMouseButtons Clicked() const { return FClicked; }
    QTimer* Timer() const { return FTimer; }

    // The frame of the animation, else Icon.
    TYRKIcon* GetActiveIcon() const;
    // The tip shown: Hint before a "|", at most cMaxTipLength characters.
    QString TipText() const;
    // Called once the owner's properties are set: shows the icon when Active.
    virtual void Loaded();

    // One mouse message of the tray (cTray...), handled only while Enabled;
    // errors of handlers are reported by the application and not passed on.
    void HandleTrayMessage(uint32_t MouseMessage);
    // The next frame of the animation.
    void TimerTick();

    TTrayMouseEvent OnClick;
    TNotifyEvent OnDblClick;
    TTrayMouseMoveEvent OnMouseMove;
    TTrayMouseEvent OnMouseDown;
    TTrayMouseEvent OnMouseUp;

protected:
    // Passes the request to the desktop's tray; whether it was accepted.
    virtual bool TrayRequest(TTrayRequest Request);
    // Where the mouse and keys are now (screen coordinates).
    virtual QPoint CursorPos() const;
    virtual TShiftState KeyState() const;
    // Shows the menu at the point; the tray does not pop it up itself.
    virtual void PopupMenuAt(QMenu* Menu, const QPoint& Point);

    virtual void UpdateNotifyData();
    virtual void DblClick();
    virtual void DoClick(Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseDown(Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseUp(Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    bool CheckMenuPopup(int32_t X, int32_t Y);
    bool CheckDefaultMenuItem();

    void Activate();
    void Deactivate();
    void ChangeIcon();
    // The tray's own icon object (nullptr until first needed).
    QSystemTrayIcon* TrayIcon() const { return FTray; }

private:
    void IconChanged();
    void Dispatch(uint32_t MouseMessage);
    void TrayActivated(QSystemTrayIcon::ActivationReason Reason);
    bool Destroying() const { return FDestroying; }

    QSystemTrayIcon* FTray = nullptr;
    bool FActive = false;
    bool FAdded = false;
    bool FAnimated = false;
    bool FEnabled = true;
    TMouseButtons FClicked;
    int32_t FIconIndex = -1;
    uint16_t FInterval = 150;
    TYRKIcon* FIcon;
    TYRKIconList* FIconList;
    QTimer* FTimer = nullptr;
    QString FHint;
    QPointer<QMenu> FPopupMenu;
    QMetaObject::Connection FMenuFreed;
    bool FDestroying = false;
};
