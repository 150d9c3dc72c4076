// Test runner of the natural-gas property libraries: their equations linked
// in, their entries and the engines over the libraries beside the program,
// with a headless application object for the engines' loader.
#include "tests/base/settings/SettingsTestFolders.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const TSettingsTestFolders settings;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
