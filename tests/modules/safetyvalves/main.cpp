// Test runner of the safety-valve library: a headless QApplication, since
// the selection window's tests show it, or one of the helper processes that
// tests start.
#include "tests/TestChildProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Started again by a test as one of its helper processes.
    if (const std::optional<int> code = TestChild::RunRequested(app.arguments())) return *code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
