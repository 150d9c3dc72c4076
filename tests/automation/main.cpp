// Test runner of the automation server. Every run talks over a session bus
// of its own: without one marked as ours, the runner starts itself again
// under dbus-run-session, so no test reaches the desktop's bus, and waits
// for it.
#include "tests/TestChildProcess.h"

#include "automation/ServerApplication.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <cerrno>
#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool IsHelperOrListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--test-child") == 0 ||
            std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

// The session bus's daemon, which dbus-run-session started for this run.
pid_t gSessionBus = 0;

// The run's end by its parent's death takes the daemon with it: a killed
// dbus-run-session leaves it behind, idle for good.
void EndWithTheSessionBus(int Signal) {
    if (gSessionBus > 0) ::kill(gSessionBus, SIGTERM);
    ::_exit(128 + Signal);
}

// The run dbus-run-session started (not a run a test started in turn).
bool UnderSessionRunner() {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(::getppid()));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("dbus-run-sess");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("FLUVON_PRIVATE_SESSION_BUS") &&
        !IsHelperOrListing(argc, argv)) {
        qputenv("FLUVON_PRIVATE_SESSION_BUS", "1");
        // The settings folders of this process serve the run: the libraries
        // read the settings while they load, before the run's own code starts.
        qputenv("FLUVON_TEST_SETTINGS_FOLDERS", "1");
        std::vector<char*> args{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            // Ends with this runner: one that CTest kills for its time leaves
            // no session and no run behind.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() == 1) ::_exit(1);
            ::execvp("dbus-run-session", args.data());
            std::perror("dbus-run-session");
            ::_exit(127);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0)
            if (errno != EINTR) return 1;
        // Returning removes the settings folders.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The run under the session ends with the session's runner, as that
    // ends with the first one, and ends the session's bus then.
    const bool sessionRun = !IsHelperOrListing(argc, argv) && UnderSessionRunner();
    if (sessionRun) {
        std::signal(SIGTERM, EndWithTheSessionBus);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (!UnderSessionRunner()) return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The desktop's printers stay out of the tests: the print system is
    // asked at a socket where none listens, so that no printer is installed.
    qputenv("CUPS_SERVER", "/nonexistent/fluvon-tests/cups.sock");
    // The server's own application, so that exceptions of the loop reach the clients.
    TServerApplication app(argc, argv);
    if (sessionRun)
        if (QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface())
            gSessionBus = pid_t(bus->servicePid(QStringLiteral("org.freedesktop.DBus")).value());
    // Started again by a test as one of its helper processes.
    if (const std::optional<int> code = TestChild::RunRequested(app.arguments())) return *code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
