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

std::function<bool()>& AdminCheck() {
    static std::function<bool()> check;
    return check;
}

struct TStep {
    const char* Program;
    const char* Argument;
};

// In this order; each ends before the next begins.
constexpr TStep cSteps[] = {{"FileAssociator", "/connect:all"}, {"COMFluvon9", "/regserver"}};

} // namespace

namespace URegistrationRepair {

void SetAdminCheck(std::function<bool()> Check) {
    AdminCheck() = std::move(Check);
}

int Run(const QString& ToolFolder) {
    const bool admin = AdminCheck() ? AdminCheck()() : uVistaUAC::IsWindowsAdmin();
    if (!admin) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Access Denied. Administrator permissions are needed to use the selected "
                           "options. Use an administrator command prompt to complete these tasks."),
            mtError, {mbOK}, 0);
        return cAccessDenied;
    }
    // The root user needs no further elevation: each program is started plainly.
    int result = 0;
    for (const TStep& step : cSteps) {
        const QFileInfo program(QDir(ToolFolder).filePath(QString::fromLatin1(step.Program)));
        if (!program.exists()) continue;
        int32_t code = 0;
        const bool started = BasicProc::ExecuteFile(program.absoluteFilePath(),
                                                    {QString::fromLatin1(step.Argument)}, QString(),
                                                    1, true, 0, &code);
        if (!started || code != 0) {
            std::fprintf(stderr, "%s\n", QFile::encodeName(program.absoluteFilePath()).constData());
            std::fflush(stderr);
            result = 1;
        }
    }
    return result;
}

} // namespace URegistrationRepair
