// Key strokes and mouse clicks as a person gives them: sent to the X server
// (xdotool, through the XTEST extension), so that they reach the window the
// way the server delivers real input: pointer motion, button press and
// release at a place on the screen, focus and key events to the window that
// has the input focus. Each step waits for what it needs, never for a fixed
// time: a click for its widget shown and standing still, and every step,
// once sent, until the program has received its input (a busy machine
// delivers it late). For tests that run on a real X display
// (FLUVON_RUN_ON_X_DISPLAY); Unavailable tells whether xdotool is installed.
#pragma once

#include "tests/TestWait.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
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
    return tool.waitForFinished(TestWait::Deadline()) &&
           tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Counts the input the program has received from the window system, each
// event once, where a window takes it over: what a step sent has come when
// its count has grown.
class TInputCount : public QObject {
public:
    int ButtonPresses = 0;
    int ButtonReleases = 0;
    int KeyPresses = 0;
    int KeyReleases = 0;
    int Wheels = 0;
    // Windows blocked by a modal window that came up.
    int Blocked = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched->isWindowType()) {
            switch (Event->type()) {
            case QEvent::MouseButtonPress:
                ++ButtonPresses;
                break;
            case QEvent::MouseButtonRelease:
                ++ButtonReleases;
                break;
            case QEvent::KeyPress:
                ++KeyPresses;
                break;
            case QEvent::KeyRelease:
                ++KeyReleases;
                break;
            case QEvent::Wheel:
                ++Wheels;
                break;
            case QEvent::WindowBlocked:
                ++Blocked;
                break;
            default:
                break;
            }
        }
        return false;
    }
};

inline TInputCount& InputCount() {
    static TInputCount* count = [] {
        auto* c = new TInputCount;
        qApp->installEventFilter(c);
        return c;
    }();
    return *count;
}

// What a step is to be received as: Count presses and releases more than now.
struct TExpected {
    int TInputCount::*Presses;
    int TInputCount::*Releases;
    int Count;
    int PressesAt = InputCount().*Presses + Count;
    int ReleasesAt = InputCount().*Releases + Count;
    int BlockedAt = InputCount().Blocked + 1;
};

// Handles events until the program has received what a step sent: its
// releases, or its presses where one of them opened a modal window (which
// the releases then no longer reach: the window they were for is blocked,
// however soon the modal window closes again).
inline bool Received(const TExpected& Step) {
    TInputCount& count = InputCount();
    return TestWait::Until([&count, &Step] {
        return count.*Step.Releases >= Step.ReleasesAt ||
               (count.*Step.Presses >= Step.PressesAt && count.Blocked >= Step.BlockedAt);
    });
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
    const TExpected click{&TInputCount::ButtonPresses, &TInputCount::ButtonReleases, 1};
    // A move to where the pointer already is would wait for a motion that
    // never comes.
    const bool done =
        (QCursor::pos() == global
             ? Run({QStringLiteral("click"), QStringLiteral("1")})
             : Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")})) &&
        Received(click);
    Settle();
    return done;
}

// Clicks at At into Widget and waits until it has the keyboard focus, as a
// person sees the caret there before typing (the focus follows the click
// once the window system has activated the window, late on a busy machine);
// the failure names where the focus is.
inline testing::AssertionResult ClickInto(QWidget* Widget, QPoint At) {
    if (!Click(Widget, At))
        return testing::AssertionFailure()
               << "the click into " << TestWait::NameOf(Widget)
               << " could not be given (not shown, or not standing still)";
    return TestWait::Focused(Widget);
}

// Clicks into the edit (a third into it, clear of the icons at its ends),
// selects what it holds and types Text as a person does: each step once
// the last has come, the focus in the edit before the keys, a line edit
// showing Text at the end. The leaving key is the caller's.
inline bool Type(const QString& Text);
inline bool Key(const QString& Name);
inline testing::AssertionResult TypeInto(QWidget* Edit, const QString& Text) {
    if (!Edit) return testing::AssertionFailure() << "no edit to type into";
    if (testing::AssertionResult in =
            ClickInto(Edit, QPoint(Edit->width() / 3, Edit->height() / 2));
        !in)
        return in;
    if (!Key(QStringLiteral("ctrl+a")) || !Type(Text))
        return testing::AssertionFailure() << "the keys could not be given";
    auto* line = qobject_cast<QLineEdit*>(Edit);
    if (!line) return testing::AssertionSuccess();
    testing::AssertionResult shown =
        TestWait::For([line, &Text] { return line->text() == Text; },
                      "\"" + Text.toStdString() + "\" in " + TestWait::NameOf(Edit));
    if (!shown) return shown << " (it shows \"" << line->text().toStdString() << "\")";
    return shown;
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
    // The press came before: the release alone is what is awaited.
    const TExpected release{&TInputCount::ButtonReleases, &TInputCount::ButtonReleases, 1};
    done = done && Run({QStringLiteral("mouseup"), QStringLiteral("1")}) && Received(release);
    Settle();
    return done;
}

// Turns the mouse wheel over the point At of Widget: Notches down (positive)
// or up (negative). As for a click, the pointer moves only when it is not
// there already.
inline bool Wheel(QWidget* Widget, QPoint At, int Notches) {
    if (!StandsStill(Widget)) return false;
    const QPoint global = Widget->mapToGlobal(At);
    bool done = QCursor::pos() == global ||
                Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(global.x()), QString::number(global.y())});
    const QString button = Notches > 0 ? QStringLiteral("5") : QStringLiteral("4");
    const TExpected turns{&TInputCount::Wheels, &TInputCount::Wheels, std::abs(Notches)};
    for (int i = 0; done && i < std::abs(Notches); ++i)
        done = Run({QStringLiteral("click"), button});
    done = done && Received(turns);
    Settle();
    return done;
}

// Types Text into whatever has the keyboard focus; a text that starts with
// "-" after the end of the tool's options. A text with a letter beyond ASCII
// (which the tool types by remapping a key the program may not have heard of
// yet) is pasted whole instead, as a person with another keyboard would.
// Returns once the program has received a key for each character (or both
// keys of the paste).
inline bool Type(const QString& Text) {
    bool done;
    if (std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        const TExpected keys{&TInputCount::KeyPresses, &TInputCount::KeyReleases,
                             int(Text.size())};
        done = Run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"),
                    QStringLiteral("--"), Text}) &&
               Received(keys);
    } else {
        QApplication::clipboard()->setText(Text);
        const TExpected keys{&TInputCount::KeyPresses, &TInputCount::KeyReleases, 2};
        done = Run({QStringLiteral("key"), QStringLiteral("ctrl+v")}) && Received(keys);
    }
    Settle();
    return done;
}

// Presses a key by its X name ("Return", "Tab", "Escape", "ctrl+a"); returns
// once the program has received it.
inline bool Key(const QString& Name) {
    const TExpected key{&TInputCount::KeyPresses, &TInputCount::KeyReleases, 1};
    const bool done = Run({QStringLiteral("key"), Name}) && Received(key);
    Settle();
    return done;
}

} // namespace PersonInput
