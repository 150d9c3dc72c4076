// State the whole automation server shares between its objects.
#pragma once

namespace ComServerState {

// Whether the objects keep their messages off the server's screen; true
// when the server starts. Clients set it through the application object.
bool MuteExceptions();
void SetMuteExceptions(bool Value);

} // namespace ComServerState
