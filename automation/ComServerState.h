// State the whole automation server shares between its objects.
#pragma once

#include <QString>

namespace ComServerState {

// Whether the objects keep their messages off the server's screen; true
// when the server starts. Clients set it through the application object.
bool MuteExceptions();
void SetMuteExceptions(bool Value);

// What ends the lines of the notes parameter objects return: LF until a
// client chooses another through the application object's Linebreak.
QString LineSeparator();
void SetLineSeparator(const QString& Value);

} // namespace ComServerState
