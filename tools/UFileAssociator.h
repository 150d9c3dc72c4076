// The file-association tool: FileAssociator [/Connect:All | /Connect:Free |
// /Connect:Del] [program] [/AllUsers]. Connects the calculation file
// extensions with a program of the system, takes only the free ones, or
// releases them, for the user or with "/AllUsers" for every user of the
// machine; the user is then not asked again ("AskForFileAssociationsP" of
// "General").
#pragma once

#include <QString>
#include <QStringList>

namespace UFileAssociator {

// The text of the usage line, after a line break, below every message.
QString UsageLine();

// One pass of the tool. No command means Free; the program (only its file
// name counts) must lie in ToolFolder, "fluvon" there when none is named. A
// failure is shown as a warning with the usage line. The exit code: 0, or 1
// for an unknown command, a missing program, missing rights or a failed
// write.
int Run(const QStringList& Arguments, const QString& ToolFolder);

} // namespace UFileAssociator
