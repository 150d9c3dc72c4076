// A small panel that behaves like a flat tool button: its outer bevel shows
// whether the mouse is over it and whether it is pressed; with KeepDown a
// left click toggles Down and the panel stays lowered while it is down.
#pragma once

#include <QFrame>

class TButtonPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool KeepDown READ KeepDown WRITE SetKeepDown)

public:
    enum TBevel { bvNone, bvLowered, bvRaised };

    explicit TButtonPanel(QWidget* AOwner = nullptr);

    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool KeepDown() const { return FKeepDown; }
    void SetKeepDown(bool Value);
    TBevel BevelOuter() const { return fBevelOuter; }
    // The cursor is on the panel, edges included.
    bool MouseInControl() const;

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void RefreshState();
    void SetBevelOuter(TBevel Value);

    bool FFlat = false;
    bool FMouseIsPressed = false;
    bool FDown = false;
    bool FKeepDown = false;
    // Kept from the enter and leave events; the cursor position is not
    // reliable on every platform.
    bool fMouseInside = false;
    TBevel fBevelOuter = bvNone;
};
