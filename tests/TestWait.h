// How a test waits for what it needs: for the condition itself (a window
// shown or active, a field focused, a click's choice taken, a child ready, a
// file written), handling the program's events meanwhile, never for a fixed
// time or a fixed number of event rounds. The deadline is generous, since it
// costs nothing when the condition comes: a minute by default, on a machine
// busy with other work many times what a quiet one needs. The environment
// variable FLUVON_TEST_WAIT_SCALE multiplies every deadline (2 doubles them).
// The checking forms name what did not come in the failure message:
//
//     ASSERT_TRUE(TestWait::For([&] { return box->isChecked(); }, "the box ticked by the click"));
//     ASSERT_TRUE(TestWait::Focused(edit));
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QWidget>
#include <QWindow>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <source_location>
#include <string>

namespace TestWait {

// The factor of FLUVON_TEST_WAIT_SCALE, 1 without it.
inline double Scale() {
    static const double scale = [] {
        bool ok = false;
        const double value = qEnvironmentVariable("FLUVON_TEST_WAIT_SCALE").toDouble(&ok);
        return ok && value > 0 ? value : 1.0;
    }();
    return scale;
}

// Milliseconds (a minute by default) scaled for this machine.
inline int Deadline(int Milliseconds = 60000) {
    return int(Milliseconds * Scale());
}

inline std::string Seconds(int Milliseconds) {
    return std::to_string((Milliseconds + 500) / 1000) + " s";
}

// Handles events (and deferred deletions) until Done holds; false when
// Milliseconds pass first, which is noted on standard error with the place
// of the wait (a wait whose end a test does not check still shows in the
// log when it ran out).
inline bool Until(const std::function<bool()>& Done, int Milliseconds = Deadline(),
                  std::source_location Where = std::source_location::current()) {
    QElapsedTimer timer;
    timer.start();
    while (!Done()) {
        if (timer.elapsed() > Milliseconds) {
            if (Done()) return true;
            std::fprintf(stderr, "%s:%u: waited %s in vain\n", Where.file_name(),
                         unsigned(Where.line()), Seconds(Milliseconds).c_str());
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// Until, for an assertion: its failure names What, the condition that did
// not come.
inline testing::AssertionResult For(const std::function<bool()>& Done, const std::string& What,
                                    int Milliseconds = Deadline(),
                                    std::source_location Where = std::source_location::current()) {
    if (Until(Done, Milliseconds, Where)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "waited " << Seconds(Milliseconds) << " in vain for " << What;
}

#ifdef QT_WIDGETS_LIB
// A widget's name for a failure message: its object name, else its class.
inline std::string NameOf(const QWidget* Widget) {
    if (!Widget) return "nothing";
    const QString name = Widget->objectName();
    return name.isEmpty() ? std::string(Widget->metaObject()->className()) : name.toStdString();
}

// The widget's window is shown and the window system has exposed it.
inline bool IsExposed(const QWidget* Widget) {
    const QWindow* handle = Widget->window()->windowHandle();
    return Widget->isVisible() && handle && handle->isExposed();
}

inline testing::AssertionResult Exposed(const QWidget* Widget, int Milliseconds = Deadline()) {
    return For([Widget] { return IsExposed(Widget); },
               "the window of " + NameOf(Widget) + " shown and exposed", Milliseconds);
}

// The widget's window is exposed and the active window: it takes the keys.
inline testing::AssertionResult Active(const QWidget* Widget, int Milliseconds = Deadline()) {
    testing::AssertionResult active =
        For([Widget] { return IsExposed(Widget) && Widget->isActiveWindow(); },
            "the window of " + NameOf(Widget) + " active", Milliseconds);
    if (!active)
        return active << " (the active window is " << NameOf(QApplication::activeWindow()) << ")";
    return active;
}

// The widget has the keyboard focus.
inline testing::AssertionResult Focused(const QWidget* Widget, int Milliseconds = Deadline()) {
    testing::AssertionResult focused = For([Widget] { return Widget->hasFocus(); },
                                           "the focus in " + NameOf(Widget), Milliseconds);
    if (!focused) return focused << " (it is in " << NameOf(QApplication::focusWidget()) << ")";
    return focused;
}

#endif

// The file exists, written by another process or a timer.
inline testing::AssertionResult FileWritten(const QString& Path, int Milliseconds = Deadline()) {
    return For([&Path] { return QFileInfo::exists(Path); }, "the file " + Path.toStdString(),
               Milliseconds);
}

// The child process has ended; one still running after Milliseconds (two
// minutes by default) is killed.
inline testing::AssertionResult Finished(QProcess& Process, const std::string& What,
                                         int Milliseconds = Deadline(120000)) {
    if (Process.state() == QProcess::NotRunning || Process.waitForFinished(Milliseconds))
        return testing::AssertionSuccess();
    Process.kill();
    Process.waitForFinished();
    return testing::AssertionFailure()
           << "waited " << Seconds(Milliseconds) << " in vain for " << What << " to end; killed";
}

// Reads the child's standard output into Seen until it holds Wanted (a
// line that says the child is ready); false when the child ends first or
// Milliseconds pass.
inline testing::AssertionResult Output(QProcess& Process, const QByteArray& Wanted,
                                       QByteArray& Seen, const std::string& What,
                                       int Milliseconds = Deadline()) {
    QElapsedTimer timer;
    timer.start();
    Seen += Process.readAllStandardOutput();
    while (!Seen.contains(Wanted)) {
        const qint64 left = Milliseconds - timer.elapsed();
        if (left <= 0 || Process.state() == QProcess::NotRunning) {
            Seen += Process.readAllStandardOutput();
            if (Seen.contains(Wanted)) break;
            return testing::AssertionFailure()
                   << (left <= 0 ? "waited " + Seconds(Milliseconds) + " in vain for "
                                 : std::string("the child ended before "))
                   << What << " (\"" << Wanted.toStdString()
                   << "\"); it wrote: " << Seen.toStdString();
        }
        Process.waitForReadyRead(int(left));
        Seen += Process.readAllStandardOutput();
    }
    return testing::AssertionSuccess();
}

} // namespace TestWait
