// A combo box that tells when its drop-down list closes: the device
// selection windows apply a choice from the list only then.
#pragma once

#include <QComboBox>

#include <functional>
#include <utility>

namespace UDeviceGrid {

class TCloseUpComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnCloseUp;
    void showPopup() override {
        QComboBox::showPopup();
        fDropped = true;
    }
    void hidePopup() override {
        const bool closed = std::exchange(fDropped, false);
        QComboBox::hidePopup();
        if (closed && OnCloseUp) OnCloseUp();
    }

private:
    bool fDropped = false;
};

} // namespace UDeviceGrid
