// The registration repair: restores the registrations of the calculation
// files and of the automation server of the older release after they were
// lost or damaged, by starting, one after the other and each waited for,
// "FileAssociator /connect:all" and "COMFluvon9" with its registration
// switch from the tool's own folder. By default it repairs the user's own
// registrations (below the user's XDG folders), which needs no further
// right; with "/AllUsers" it repairs the machine-wide ones, which needs the
// administrator right (the root user).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace URegistrationRepair {

// The exit code when the right is missing.
inline constexpr int cAccessDenied = 740;

// Whether the arguments ask for the machine-wide registrations: "/AllUsers"
// or "-AllUsers", in any letter case; other arguments ("/connect:all") are
// ignored.
bool WantsAllUsers(const QStringList& Arguments);

// One pass of the tool. Per user: "FileAssociator /connect:all" and
// "COMFluvon9 /regserverperuser". All users: without the administrator right
// an error box and 740, nothing started; with it "FileAssociator
// /connect:all /AllUsers" and "COMFluvon9 /regserver". A program that is not
// there is skipped; one that cannot be started or ends with another code
// than 0 is named on standard error and makes the exit code 1; otherwise 0.
int Run(const QString& ToolFolder, bool AllUsers = false);

// Replaces the check of the administrator right (tests); an empty check
// restores the real one.
void SetAdminCheck(std::function<bool()> Check);

} // namespace URegistrationRepair
