// Test runner of the database merger: a headless QApplication. The message
// catalogue is made before the first test, so that the box it queues when
// its file is missing is not taken for one of a test's boxes.
#include "base/forms/YRKComCtrls.h"
#include "core/windows/dmMessages.h"
#include "tests/TestChildProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const std::optional<int> code = TestChild::RunRequested(app.arguments())) return *code;
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    dmMessages::DataModuleMessages();
    QCoreApplication::processEvents();
    YRKComCtrls::SetMessageDlgHook(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
