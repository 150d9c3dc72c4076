// Test runner of the core library: a headless QApplication for the widget tests,
// or one of the helper processes that tests start.
#include "tests/TestChildProcess.h"

#include "tests/core/NoShippedDatabases.h"

#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NoShippedDatabases::Install();
    // Started again by a test as one of its helper processes.
    if (const std::optional<int> code = TestChild::RunRequested(app.arguments())) return *code;
    // The user's folders and the options' paths are looked up once per
    // process, on first use. Made here, they lie in the settings folder of the
    // whole run, not in the temporary one of whichever test happens to ask first.
    Fluvon::VirtualUI::Virtualisation::FluvonUser();
    UMainOptions::MainOptions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
