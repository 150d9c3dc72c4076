// Every test starts with no modifier key held. Qt keeps the modifiers of the
// last input event for the whole process, and code that asks for them
// (Ctrl while a unit is chosen, Ctrl or Shift while a row is selected) would
// otherwise see the keys an earlier test pressed, so that a test's outcome
// depended on the order the tests ran in.
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class TFreshInputState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        if (QGuiApplication::keyboardModifiers() == Qt::NoModifier) return;
        // A key event through the window system sets the process's modifiers
        // to its own, whether or not a window takes it.
        // The window goes at once: the listener outlives the application.
        QWindow window;
        QTest::keyRelease(&window, Qt::Key_Control, Qt::NoModifier);
    }
};

const bool cInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFreshInputState);
    return true;
}();

} // namespace
