// Test runner of the automation server. Every run talks over a session bus
// of its own: without one marked as ours, the runner starts itself again
// under dbus-run-session, so no test reaches the desktop's bus, and waits
// for it.
#include "tests/TestChildProcess.h"

#include "automation/ServerApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <cerrno>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The desktop's printers stay out of the tests: the print system is
    // asked at a socket where none listens, so that no printer is installed.
    qputenv("CUPS_SERVER", "/nonexistent/fluvon-tests/cups.sock");
    // The server's own application, so that exceptions of the loop reach the clients.
    TServerApplication app(argc, argv);
    // Started again by a test as one of its helper processes.
    if (const std::optional<int> code = TestChild::RunRequested(app.arguments())) return *code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
