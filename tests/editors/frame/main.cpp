// Test runner of the database editors' start-up frame: a headless
// QApplication, or one of the editor starts that a test runs in a process
// of its own.
#include "tests/TestChildProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const std::optional<int> code = TestChild::RunRequested(app.arguments())) return *code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
