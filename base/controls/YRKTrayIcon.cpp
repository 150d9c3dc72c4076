#include "base/controls/YRKTrayIcon.h"

#include "base/controls/YRKIcoList.h"
#include "base/qor/MiscFunc.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <exception>

TYRKTrayIcon::TYRKTrayIcon(QObject* AOwner)
    : QObject(AOwner), FIcon(new TYRKIcon(this)), FIconList(new TYRKIconList(this)) {
    FIcon->OnChange = [this](QObject*) { IconChanged(); };
    FIconList->OnChange = [this](QObject*) { IconChanged(); };
    FIconIndex = -1;
    FEnabled = true;
    FInterval = 150;
    FActive = true;
}

TYRKTrayIcon::~TYRKTrayIcon() {
    FDestroying = true;
    FEnabled = false;
    FIconList->OnChange = nullptr;
    FIcon->OnChange = nullptr;
    SetAnimated(false);
    Deactivate();
    disconnect(FMenuFreed);
}

void TYRKTrayIcon::Loaded() {
    if (FActive) Activate();
}

void TYRKTrayIcon::SetActive(bool Value) {
    if (Value == FActive) return;
    FActive = Value;
    if (Value)
        Activate();
    else
        Deactivate();
}

void TYRKTrayIcon::SetIcon(const TYRKIcon* Value) {
    FIcon->Assign(Value);
}

void TYRKTrayIcon::SetIcons(const TYRKIconList* Value) {
    FIconList->Assign(Value);
}

void TYRKTrayIcon::SetHint(const QString& Value) {
    if (Value == FHint) return;
    FHint = Value;
    ChangeIcon();
}

void TYRKTrayIcon::SetInterval(uint16_t Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    if (FAnimated && FTimer) FTimer->setInterval(Value);
}

void TYRKTrayIcon::SetPopupMenu(QMenu* Value) {
    if (Value == FPopupMenu) return;
    disconnect(FMenuFreed);
    FPopupMenu = Value;
    // A freed menu is dropped at once, not only when the pointer is next read.
    if (Value)
        FMenuFreed = connect(Value, &QObject::destroyed, this, [this] { FPopupMenu = nullptr; });
}

void TYRKTrayIcon::SetAnimated(bool Value) {
    const bool effective = Value && FIconList->Count() > 0;
    if (effective == FAnimated) return;
    FAnimated = effective;
    if (effective) {
        FTimer = new QTimer(this);
        FTimer->setInterval(FInterval);
        connect(FTimer, &QTimer::timeout, this, [this] { TimerTick(); });
        if (FAdded) FTimer->start();
    } else {
        delete FTimer;
        FTimer = nullptr;
    }
    FIconIndex = 0;
    ChangeIcon();
}

TYRKIcon* TYRKTrayIcon::GetActiveIcon() const {
    const int32_t count = FIconList->Count();
    if (count > 0 && FAnimated) return FIconList->Get(std::clamp(FIconIndex, 0, count - 1));
    return FIcon;
}

QString TYRKTrayIcon::TipText() const {
    const qsizetype bar = FHint.indexOf(u'|');
    return (bar >= 0 ? FHint.left(bar) : FHint).left(cMaxTipLength);
}

void TYRKTrayIcon::UpdateNotifyData() {
    if (!FTray) {
        FTray = new QSystemTrayIcon(this);
        connect(FTray, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason Reason) { TrayActivated(Reason); });
    }
    const TYRKIcon* icon = GetActiveIcon();
    FTray->setIcon(icon ? icon->Icon() : QIcon());
    FTray->setToolTip(TipText());
}

bool TYRKTrayIcon::TrayRequest(TTrayRequest Request) {
    switch (Request) {
    case trAdd:
        if (!FTray || !QSystemTrayIcon::isSystemTrayAvailable()) return false;
        FTray->show();
        return FTray->isVisible();
    case trModify:
        return FTray && FTray->isVisible();
    case trDelete:
        if (FTray) FTray->hide();
        return true;
    }
    return false;
}

void TYRKTrayIcon::Activate() {
    Deactivate();
    const TYRKIcon* icon = GetActiveIcon();
    if (!icon || icon->Empty()) return;
    FClicked = {};
    UpdateNotifyData();
    FAdded = TrayRequest(trAdd);
    if (TipText().isEmpty() && FAdded) TrayRequest(trModify);
    if (FAnimated && FTimer) FTimer->start();
}

void TYRKTrayIcon::Deactivate() {
    TrayRequest(trDelete);
    FAdded = false;
    FClicked = {};
    if (FAnimated && FTimer) FTimer->stop();
}

void TYRKTrayIcon::IconChanged() {
    ChangeIcon();
}

void TYRKTrayIcon::ChangeIcon() {
    if (FIconList->Count() == 0) SetAnimated(false);
    if (FAdded) {
        const TYRKIcon* icon = GetActiveIcon();
        if (!icon || icon->Empty()) {
            Deactivate();
        } else {
            UpdateNotifyData();
            TrayRequest(trModify);
        }
    } else if (FActive && !FDestroying) {
        Activate();
    }
}

void TYRKTrayIcon::TimerTick() {
    if (FDestroying || !FAnimated) return;
    ++FIconIndex;
    if (FIconIndex >= FIconList->Count()) FIconIndex = 0;
    ChangeIcon();
}

QPoint TYRKTrayIcon::CursorPos() const {
    return QCursor::pos();
}

TShiftState TYRKTrayIcon::KeyState() const {
    // Only the keys: the buttons are added by the message that is handled.
    TShiftState keys;
    const TShiftState now = MiscFunc::GetKeyboardShiftState();
    for (TShiftStateItem item : {ssShift, ssAlt, ssCtrl})
        if (now.Contains(item)) keys.Include(item);
    return keys;
}

void TYRKTrayIcon::HandleTrayMessage(uint32_t MouseMessage) {
    if (!FEnabled) return;
    try {
        Dispatch(MouseMessage);
    } catch (const std::exception& e) {
        // A handler's error must not leave the tray's callback.
        qWarning("%s", e.what());
    } catch (...) {
        qWarning("Unknown error in a tray icon handler");
    }
}

void TYRKTrayIcon::Dispatch(uint32_t MouseMessage) {
    const QPoint p = CursorPos();
    const int32_t x = p.x();
    const int32_t y = p.y();
    auto with = [this](TShiftStateItem Item) {
        TShiftState s = KeyState();
        s.Include(Item);
        return s;
    };
    auto release = [&](Qt::MouseButton Button, TShiftStateItem Item) {
        if (FClicked.testFlag(Button)) {
            FClicked.setFlag(Button, false);
            DoClick(Button, with(Item), x, y);
        }
        MouseUp(Button, with(Item), x, y);
    };
    switch (MouseMessage) {
    case cTrayMouseMove:
        MouseMove(KeyState(), x, y);
        break;
    case cTrayLButtonDown:
        MouseDown(Qt::LeftButton, with(ssLeft), x, y);
        FClicked.setFlag(Qt::LeftButton);
        break;
    case cTrayLButtonUp:
        release(Qt::LeftButton, ssLeft);
        break;
    case cTrayLButtonDblClk:
        DblClick();
        MouseDown(Qt::LeftButton, with(ssDouble), x, y);
        break;
    case cTrayRButtonDown:
        MouseDown(Qt::RightButton, with(ssRight), x, y);
        FClicked.setFlag(Qt::RightButton);
        break;
    case cTrayRButtonUp:
        release(Qt::RightButton, ssRight);
        break;
    case cTrayRButtonDblClk:
        MouseDown(Qt::RightButton, with(ssDouble), x, y);
        break;
    case cTrayMButtonDown:
        MouseDown(Qt::MiddleButton, with(ssMiddle), x, y);
        break;
    case cTrayMButtonUp:
        MouseUp(Qt::MiddleButton, with(ssMiddle), x, y);
        break;
    case cTrayMButtonDblClk:
        MouseDown(Qt::MiddleButton, with(ssDouble), x, y);
        break;
    default:
        break;
    }
}

void TYRKTrayIcon::TrayActivated(QSystemTrayIcon::ActivationReason Reason) {
    switch (Reason) {
    case QSystemTrayIcon::Trigger:
        HandleTrayMessage(cTrayLButtonDown);
        HandleTrayMessage(cTrayLButtonUp);
        break;
    case QSystemTrayIcon::Context:
        HandleTrayMessage(cTrayRButtonDown);
        HandleTrayMessage(cTrayRButtonUp);
        break;
    case QSystemTrayIcon::DoubleClick:
        HandleTrayMessage(cTrayLButtonDblClk);
        break;
    case QSystemTrayIcon::MiddleClick:
        HandleTrayMessage(cTrayMButtonDown);
        HandleTrayMessage(cTrayMButtonUp);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void TYRKTrayIcon::PopupMenuAt(QMenu* Menu, const QPoint& Point) {
    Menu->popup(Point);
}

bool TYRKTrayIcon::CheckMenuPopup(int32_t X, int32_t Y) {
    if (!FActive || !FPopupMenu) return false;
    const QVariant autoPopup = FPopupMenu->property(cAutoPopupProperty);
    if (autoPopup.isValid() && !autoPopup.toBool()) return false;
    // Open pop-ups of the application's windows give way to the tray's menu.
    if (!FDestroying)
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCoreApplication::processEvents();
    PopupMenuAt(FPopupMenu, QPoint(X, Y));
    return true;
}

bool TYRKTrayIcon::CheckDefaultMenuItem() {
    if (!FActive || !FPopupMenu) return false;
    const QAction* wanted = FPopupMenu->defaultAction();
    for (QAction* action : FPopupMenu->actions())
        if (action == wanted && action->isEnabled()) {
            action->trigger();
            return true;
        }
    return false;
}

void TYRKTrayIcon::DblClick() {
    if (!CheckDefaultMenuItem() && OnDblClick) OnDblClick(this);
}

void TYRKTrayIcon::DoClick(Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == Qt::RightButton && CheckMenuPopup(X, Y)) return;
    if (OnClick) OnClick(this, Button, Shift, X, Y);
}

void TYRKTrayIcon::MouseDown(Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TYRKTrayIcon::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TYRKTrayIcon::MouseUp(Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
