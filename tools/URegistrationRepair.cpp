/*
 * Settles the question of the administrator right first and then works through a fixed table of
 * programs, folding their results into one exit code. The scope chosen by the caller, usually from
 * WantsAllUsers, decides both whether the right is asked for and which arguments the programs get.
 */
#include "tools/URegistrationRepair.h"

#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Dialogs.h"
#include "core/windows/uVistaUAC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Returned by reference so that SetAdminCheck can assign to it; while it is empty, Run asks
// uVistaUAC instead.
std::function<bool()>& AdminCheck() {
    static std::function<bool()> check;
    return check;
}

struct TStep {
    const char* Program;
    QStringList Arguments;
};

} // namespace

namespace URegistrationRepair {

void SetAdminCheck(std::function<bool()> Check) {
    AdminCheck() = std::move(Check);
}

bool WantsAllUsers(const QStringList& Arguments) {
    for (const QString& argument : Arguments)
        if (argument.size() > 1 && (argument[0] == u'/' || argument[0] == u'-') &&
            argument.mid(1).compare(QStringLiteral("AllUsers"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int Run(const QString& ToolFolder, bool AllUsers) {
    // The user's own registrations are the user's to repair; only the
    // machine-wide ones need the administrator.
    const bool admin =
        !AllUsers || (AdminCheck() ? AdminCheck()() : uVistaUAC::IsWindowsAdmin());
    if (!admin) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Access Denied. Administrator permissions are needed to use the selected "
                           "options. Use an administrator command prompt to complete these tasks."),
            mtError, {mbOK}, 0);
        return cAccessDenied;
    }
    // In this order; each ends before the next begins. The root user needs
    // no further elevation: each program is started plainly.
    const TStep steps[] = {
        {"FileAssociator", AllUsers ? QStringList{QStringLiteral("/connect:all"),
                                                  QStringLiteral("/AllUsers")}
                                    : QStringList{QStringLiteral("/connect:all")}},
        {"COMFluvon9", {AllUsers ? QStringLiteral("/regserver") : QStringLiteral("/regserverperuser")}}};
    int result = 0;
    // A failed step does not stop the next one: if the first ends with 1 and the second with 0,
    // both have run and the result stays 1.
    for (const TStep& step : steps) {
        const QFileInfo program(QDir(ToolFolder).filePath(QString::fromLatin1(step.Program)));
        // Skipping leaves the result alone, so with neither program present the pass returns 0.
        if (!program.exists()) continue;
        int32_t code = 0;
        const bool started = BasicProc::ExecuteFile(program.absoluteFilePath(), step.Arguments,
                                                    QString(), 1, true, 0, &code);
        if (!started || code != 0) {
            std::fprintf(stderr, "%s\n", QFile::encodeName(program.absoluteFilePath()).constData());
            std::fflush(stderr);
            // The program's own code is not passed on: a 5 becomes 1, which keeps 740 for the
            // missing right alone.
            result = 1;
        }
    }
    return result;
}

} // namespace URegistrationRepair
