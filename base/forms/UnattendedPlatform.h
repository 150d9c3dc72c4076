// The window platform of a run that has nobody at the screen (the database
// merger, an editor's unattended merge): chosen by the program itself before
// its application object is made, so that such a run works without a display
// instead of ending in the start of the application.
#pragma once

#include <QByteArray>

namespace UnattendedPlatform {

// What Qt is to try, in order, when QT_QPA_PLATFORM names nothing: the
// display that DISPLAY or WAYLAND_DISPLAY names where it can be reached,
// else the offscreen platform; empty when QT_QPA_PLATFORM is set.
QByteArray Choice();
// Sets QT_QPA_PLATFORM to Choice() unless it is set; call before the
// application object.
void Choose();

} // namespace UnattendedPlatform
