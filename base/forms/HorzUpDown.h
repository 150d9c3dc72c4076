// A horizontal up-down: two arrow buttons beside a count edit that step a
// whole position between its limits. The owner writes the position into
// its edit when the up-down reports a turn.
#pragma once

#include <QWidget>

#include <cstdint>

class QToolButton;

class THorzUpDown : public QWidget {
    Q_OBJECT

public:
    explicit THorzUpDown(QWidget* AOwner = nullptr);
    int32_t Min() const { return fMin; }
    int32_t Max() const { return fMax; }
    void SetMin(int32_t Value) { fMin = Value; }
    void SetMax(int32_t Value) { fMax = Value; }
    int32_t Increment() const { return fIncrement; }
    void SetIncrement(int32_t Value) { fIncrement = Value; }
    int32_t Position() const { return fPosition; }
    // Kept within the limits; no signal.
    void SetPosition(int32_t Value);
    // One step up (Up) or down, as a click on a button does.
    void Turn(bool Up);
    QToolButton* ButtonDown = nullptr;
    QToolButton* ButtonUp = nullptr;

signals:
    // The position after a turn.
    void Turned(int Position);

private:
    int32_t fMin = 0, fMax = 100, fIncrement = 1, fPosition = 0;
};
