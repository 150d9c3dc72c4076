/*
 * Both arrow buttons go through Turn, which steps the position, has SetPosition clamp it and then
 * emits Turned.
 */
#include "base/forms/HorzUpDown.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

THorzUpDown::THorzUpDown(QWidget* AOwner) : QWidget(AOwner) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ButtonDown = new QToolButton(this);
    ButtonDown->setArrowType(Qt::LeftArrow);
    ButtonUp = new QToolButton(this);
    ButtonUp->setArrowType(Qt::RightArrow);
    row->addWidget(ButtonDown);
    row->addWidget(ButtonUp);
    connect(ButtonDown, &QToolButton::clicked, this, [this] { Turn(false); });
    connect(ButtonUp, &QToolButton::clicked, this, [this] { Turn(true); });
}

void THorzUpDown::SetPosition(int32_t Value) {
    // std::clamp needs low <= high, so a maximum below the minimum counts as the minimum: limits 5
    // and 3 always give 5.
    fPosition = std::clamp(Value, fMin, std::max(fMin, fMax));
}

void THorzUpDown::Turn(bool Up) {
    SetPosition(fPosition + (Up ? fIncrement : -fIncrement));
    // Emitted even when a limit stopped the step, with the clamped position.
    emit Turned(fPosition);
}
