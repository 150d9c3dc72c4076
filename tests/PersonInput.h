// Key strokes and mouse clicks as a person gives them: sent to the X server
// (xdotool, through the XTEST extension), so that they reach the window the
// way the server delivers real input: pointer motion, button press and
// release at a place on the screen, focus and key events to the window that
// has the input focus. For tests that run on a real X display
// (FLUVON_RUN_ON_X_DISPLAY); Available tells whether xdotool is installed.
#pragma once

#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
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
    // Text with umlauts reaches the keyboard only when the tool reads its
    // arguments as UTF-8.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    tool.setProcessEnvironment(env);
    tool.start(Tool(), Arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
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

// Moves the pointer to At in Widget's coordinates and clicks the left
// button there.
inline bool Click(QWidget* Widget, QPoint At) {
    QApplication::processEvents();
    const QPoint global = Widget->mapToGlobal(At);
    // A move to where the pointer already is would wait for a motion that
    // never comes.
    const bool done =
        QCursor::pos() == global
            ? Run({QStringLiteral("click"), QStringLiteral("1")})
            : Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                   QString::number(global.x()), QString::number(global.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    Settle();
    return done;
}

// Presses and releases the left button at Press and drags to Release, both
// in Widget's coordinates.
inline bool Drag(QWidget* Widget, QPoint Press, QPoint Release) {
    QApplication::processEvents();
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
// or up (negative). As for a click, the pointer moves only when it is not
// there already.
inline bool Wheel(QWidget* Widget, QPoint At, int Notches) {
    const QPoint global = Widget->mapToGlobal(At);
    bool done = QCursor::pos() == global ||
                Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(global.x()), QString::number(global.y())});
    const QString button = Notches > 0 ? QStringLiteral("5") : QStringLiteral("4");
    for (int i = 0; done && i < std::abs(Notches); ++i)
        done = Run({QStringLiteral("click"), button});
    Settle();
    return done;
}

// Types Text into whatever has the keyboard focus; a text that starts with
// "-" after the end of the tool's options. A text with a letter beyond ASCII
// (which the tool types by remapping a key the program may not have heard of
// yet) is pasted whole instead, as a person with another keyboard would.
inline bool Type(const QString& Text) {
    bool done;
    if (std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        done = Run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"),
                    QStringLiteral("--"), Text});
    } else {
        QApplication::clipboard()->setText(Text);
        done = Run({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    }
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
