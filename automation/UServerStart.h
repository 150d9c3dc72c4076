// The main block of the automation server COMFluvon: its start-up in a fixed
// order (self-registration, splash, help and languages, databases, control
// check, windows), the bus name taken only once the start has finished, the
// message loop and the end of the program.
#pragma once

#include "automation/ComServ.h"

#include <QStringList>

#include <optional>

class QApplication;

namespace UServerStart {

// The exit code of a start whose registration could not be written.
inline constexpr int cExitNotRegistered = 740;
// The exit code of a start whose browser or help check failed.
inline constexpr int cExitCheckFailed = 1;

// Writes or removes the activation file as the switches ask, or rewrites it
// when it is missing or starts another program (in the folder where it was
// found; per user when there is none). On failure shows why and gives 740.
std::optional<int> SelfRegister(const ComServ::TStartSwitches& Switches);

// Loads every database of the load table in the server's order without
// dialogs; a database that loads stores its folder in its program option.
// A failing one is reported on standard error and in the start form, keeps
// its option and the next one still loads. Returns the reports.
QStringList LoadDatabases();

// The browser and help check; false (after the message) when it failed.
bool CheckControls();

// Runs the server: from the program's arguments to its exit code.
int Run(QApplication& App);

} // namespace UServerStart
