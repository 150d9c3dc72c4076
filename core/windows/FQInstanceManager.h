// Keeps one running instance per program file name and version: a second
// start hands its command line to the running instance and ends. The
// automation server and the database editor programs carry this unit.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace FQInstanceManager {

// How long a second start waits for the hand-over lock and for the answer.
inline constexpr int32_t cDefaultWaitMs = 50000;

// Called on the running instance after each hand-over.
using THandOverNotification = std::function<void()>;

// Runs once at program start, after the application object exists. Arguments
// are the program's own (program path first). Returns the exit code when this
// start must end (0: handed over; 1: the running instance did not answer),
// none when the program goes on: as the first instance, in web-virtualised
// mode, or because the running instance is already ending.
std::optional<int> Initialize(const QStringList& Arguments);
// Runs at program end: answers later hand-overs with 0, starts the program
// again when the restart flag is set, and closes the hand-over socket.
void Finalize();

// "<program file name>*11.0": names the lock file and the socket.
QString InstanceName();
// Paths of the hand-over socket and its lock in the user's runtime folder.
QString SocketPath();
QString LockPath();
// True while this process listens for hand-overs.
bool IsFirstInstance();

// 1 while the program runs, 0 from the start of the finalisation.
int32_t ReplyValue();
void SetReplyValue(int32_t Value);
// The command line and tag received with the last hand-over.
QString LastCommandLine();
uint32_t LastTag();
void SetHandOverNotification(THandOverNotification Notification);
bool RestartFlag();
void SetRestartFlag(bool Value);
// Both waits of a second start; the default outside tests.
void SetWaitTimeout(int32_t Milliseconds);

} // namespace FQInstanceManager
