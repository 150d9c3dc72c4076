#include "base/forms/UnattendedPlatform.h"

#include <QtGlobal>

namespace UnattendedPlatform {

QByteArray Choice() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
    QByteArray platforms;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) platforms += "wayland;";
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) platforms += "xcb;";
    // Qt tries each in turn: a display that cannot be reached falls through.
    return platforms + "offscreen";
}

void Choose() {
    const QByteArray choice = Choice();
    if (!choice.isEmpty()) qputenv("QT_QPA_PLATFORM", choice);
}

} // namespace UnattendedPlatform
