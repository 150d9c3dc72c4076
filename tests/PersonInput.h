// Key strokes and mouse clicks as a person gives them: sent to the X server
// (xdotool, through the XTEST extension), so that they reach the window the
// way the server delivers real input: pointer motion, button press and
// release at a place on the screen, focus and key events to the window that
// has the input focus. For tests that run on a real X display
// (FLUVON_RUN_ON_X_DISPLAY); Available tells whether xdotool is installed.
#pragma once

#include "tests/TestWait.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdlib>

namespace PersonInput {

inline QString Tool() {
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

// Empty when input can be given; else why not.
inline QString Unavailable() {
    return Tool().isEmpty() ? QStringLiteral("xdotool is not installed (Debian package xdotool): "
                                             "no key strokes or clicks can be given")
                            : QString();
}

// Runs xdotool with Arguments; true when it succeeded. The program's own
// events are handled before, so that the widgets stand where they are shown.
inline bool Run(const QStringList& Arguments) {
    QApplication::processEvents();
    QProcess tool;
    tool.start(Tool(), Arguments);
    return tool.waitForFinished(TestWait::Deadline()) &&
           tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Handles the program's events until the X server has delivered what was
// sent: a round trip of the display connection, twice over.
inline void Settle() {
    for (int i = 0; i < 2; ++i) {
        QApplication::processEvents();
        QApplication::sync();
    }
    QApplication::processEvents();
}

// Waits until Widget is shown in an exposed window and stands still: at the
// same place on the screen before and after the events queued meanwhile are
// handled. A window laid out anew some rounds after its show (the later,
// the busier the machine) or a page still taking a turn of the wheel moves
// what a click aims at. False when that does not come within the deadline.
inline bool StandsStill(QWidget* Widget) {
    QRect last;
    return TestWait::Until([&] {
        if (!TestWait::IsExposed(Widget)) return false;
        Settle();
        const QRect now(Widget->mapToGlobal(QPoint(0, 0)), Widget->size());
        const bool still = now == last;
        last = now;
        return still;
    });
}

// Moves the pointer to At in Widget's coordinates and clicks the left
// button there, once the widget stands still; false when it does not or
// the click could not be given.
inline bool Click(QWidget* Widget, QPoint At) {
    if (!StandsStill(Widget)) return false;
    const QPoint global = Widget->mapToGlobal(At);
    const bool done =
        Run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    Settle();
    return done;
}

// Presses and releases the left button at Press and drags to Release, both
// in Widget's coordinates.
inline bool Drag(QWidget* Widget, QPoint Press, QPoint Release) {
    if (!StandsStill(Widget)) return false;
    const QPoint from = Widget->mapToGlobal(Press), to = Widget->mapToGlobal(Release);
    bool done =
        Run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
             QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
    Settle();
    // In steps, as a hand moves.
    for (int step = 1; done && step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        done = Run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y())});
        Settle();
    }
    done = done && Run({QStringLiteral("mouseup"), QStringLiteral("1")});
    Settle();
    return done;
}

// Turns the mouse wheel over the point At of Widget: Notches down (positive)
// or up (negative).
inline bool Wheel(QWidget* Widget, QPoint At, int Notches) {
    if (!StandsStill(Widget)) return false;
    const QPoint global = Widget->mapToGlobal(At);
    bool done = Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(global.x()), QString::number(global.y())});
    const QString button = Notches > 0 ? QStringLiteral("5") : QStringLiteral("4");
    for (int i = 0; done && i < std::abs(Notches); ++i)
        done = Run({QStringLiteral("click"), button});
    Settle();
    return done;
}

// Types Text into whatever has the keyboard focus.
inline bool Type(const QString& Text) {
    const bool done =
        Run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), Text});
    Settle();
    return done;
}

// Presses a key by its X name ("Return", "Tab", "Escape", "ctrl+a").
inline bool Key(const QString& Name) {
    const bool done = Run({QStringLiteral("key"), Name});
    Settle();
    return done;
}

} // namespace PersonInput
