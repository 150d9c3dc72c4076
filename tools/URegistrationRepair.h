// The registration repair: restores the system's registrations after they
// were lost or damaged by starting, one after the other and each waited for,
// "FileAssociator /connect:all" and "COMFluvon9 /regserver" from the tool's
// own folder. It needs the administrator right (the root user).
#pragma once

#include <QString>

#include <functional>

namespace URegistrationRepair {

// The exit code when the right is missing.
inline constexpr int cAccessDenied = 740;

// One pass of the tool. Without the right: an error box and 740, nothing
// started. A program that is not there is skipped; one that cannot be
// started or ends with another code than 0 is named on standard error and
// makes the exit code 1; otherwise 0.
int Run(const QString& ToolFolder);

// Replaces the check of the administrator right (tests); an empty check
// restores the real one.
void SetAdminCheck(std::function<bool()> Check);

} // namespace URegistrationRepair
