// The boxes and dialogs a calculation window shows belong to it, on a real
// X display with the server window "COM Fluvon 11.0" shown and active: a
// box a member of the calculation shows in its call, the question when it
// is closed from the server (its tray), the open dialog and the text export left to the person at the
// screen each have the calculation window as their owner, and the server
// window stays behind the calculation window (the window asked about comes
// to the front, no other); the export's window goes when its calculation
// window is closed.
#include "tests/automation/CalculationDialogTestFixture.h"

#include "automation/FMain.h"
#include "core/export/FExportResult.h"
#include "tests/XvfbDisplay.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace WindowBoxesOnDisplayTest {

namespace {

QString StackingTool() {
    return QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
}

// The windows below the root as the X server stacks them, the topmost
// first (xwininfo lists the children so, and no window manager reparents
// them on the test's display).
QList<WId> Stacking() {
    QApplication::processEvents(); // what was asked of the server is sent
    QProcess tool;
    tool.start(StackingTool(), {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!tool.waitForFinished(TestWait::Deadline())) return {};
    QList<WId> ids;
    static const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "));
    for (const QString& line : QString::fromLocal8Bit(tool.readAllStandardOutput()).split(u'\n'))
        if (const QRegularExpressionMatch m = child.match(line); m.hasMatch())
            ids << WId(m.captured(1).toULongLong(nullptr, 16));
    return ids;
}

// Whether Upper stands in front of Lower on the screen.
bool InFrontOf(const QWidget* Upper, const QWidget* Lower) {
    const QList<WId> ids = Stacking();
    const qsizetype upper = ids.indexOf(Upper->winId());
    const qsizetype lower = ids.indexOf(Lower->winId());
    return upper >= 0 && lower >= 0 && upper < lower;
}

QWidget* ShownExportResult() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<TFormExportResult*>(w); r && r->isVisible()) return r;
    return nullptr;
}

class WindowBoxesOnDisplay : public DialogOverBus {
protected:
    // Off the display the test only runs itself again on one: the server
    // there takes the bus name, so none starts here.
    void SetUp() override {
        if (!XvfbDisplay::OnDisplay()) return;
        DialogOverBus::SetUp();
        // Boxes are answered here and keep the window; each notes its owner.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            Owners << Content.Owner;
            return BoxAnswer;
        });
    }

    void TearDown() override {
        if (XvfbDisplay::OnDisplay()) DialogOverBus::TearDown();
    }

    // The server window shown and active behind the calculation window.
    testing::AssertionResult ServerActiveBehind(TFormMain& Server) {
        Window()->raise();
        Server.activateWindow();
        if (testing::AssertionResult active = TestWait::Active(&Server); !active) return active;
        if (!TestWait::Until([&] { return InFrontOf(Window(), &Server); }))
            return testing::AssertionFailure() << "the calculation window never stood in front";
        return testing::AssertionSuccess();
    }

    QList<QWidget*> Owners;
    TModalResult BoxAnswer = mrCancel;
};

TEST_F(WindowBoxesOnDisplay, WhatTheCalculationWindowAsksIsItsOwnAndTheServerWindowStaysBehind) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (StackingTool().isEmpty())
        GTEST_SKIP() << "xwininfo is not installed (Debian package x11-utils): the stacking of "
                        "the windows cannot be read";
    TFormMain server;
    server.show();
    ASSERT_TRUE(TestWait::Exposed(&server));
    Window()->EnterLiquidCase();
    ASSERT_TRUE(Window()->GetDataChanged()) << "closing would ask nothing";
    Window()->show();
    ASSERT_TRUE(TestWait::Exposed(Window()));
    // A member's index errors are shown, not muted.
    fMuteExceptions = false;

    // What a box or dialog showed at its time: the window it belongs to, and
    // for a dialog its transient parent and its place in front of the window.
    struct TSeen {
        QWidget* Owner = nullptr;
        QWindow* TransientParent = nullptr;
        bool InFrontOfTheWindow = true;
        bool ServerBehind = false;
    };
    const auto inspect = [&](QWidget* Shown) {
        TSeen seen;
        seen.Owner = Shown->parentWidget() ? Shown->parentWidget()->window() : Shown;
        if (Shown != Window()) {
            seen.TransientParent = Shown->windowHandle() ? Shown->windowHandle()->transientParent()
                                                         : nullptr;
            seen.InFrontOfTheWindow = InFrontOf(Shown, Window());
        }
        seen.ServerBehind = InFrontOf(Window(), &server);
        return seen;
    };
    // A modal dialog is looked at from within its own loop and cancelled.
    std::optional<TSeen> modalSeen;
    bool looking = false;
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (looking || !modal || !TestWait::IsExposed(modal)) return;
        looking = true;
        modalSeen = inspect(modal);
        modal->close();
        looking = false;
    });
    modalWatch.start(50);

    // Each way a calculation window comes to ask while the server window is
    // the active one, and what it showed.
    struct TWay {
        const char* What;
        std::function<void()> Start;
        std::function<std::optional<TSeen>()> Seen;
        // A window of its own (else a box the test answers unseen).
        bool Dialog;
    };
    const auto box = [&]() -> std::optional<TSeen> {
        if (Owners.isEmpty()) return std::nullopt;
        if (!Owners.last()) return TSeen{};
        return inspect(Owners.last());
    };
    const auto modal = [&] { return modalSeen; };
    const auto exportResult = [&]() -> std::optional<TSeen> {
        QWidget* result = ShownExportResult();
        if (!result || !TestWait::IsExposed(result)) return std::nullopt;
        return inspect(result);
    };
    const TWay ways[] = {
        {"a member's index out of range", [this] { Do("Calculations", {99}); }, box, false},
        {"the question when the changed window is closed from the server",
         [this] { Window()->close(); }, box, false},
        {"the open dialog left to the person", [this] { Do("OpenDialog"); }, modal, true},
        {"the text export left to the person",
         [this] { Do("CalculationExport", {QStringLiteral("txt")}); }, exportResult, true},
    };
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.What);
        ASSERT_TRUE(ServerActiveBehind(server));
        Owners.clear();
        modalSeen.reset();
        way.Start();
        std::optional<TSeen> seen;
        ASSERT_TRUE(TestWait::For([&] { return (seen = way.Seen()).has_value(); }, way.What));
        // The box is the window's, a dialog its child, standing on it.
        EXPECT_EQ(seen->Owner, Window()) << TestWait::NameOf(seen->Owner);
        if (seen->Owner != Window()) continue;
        if (way.Dialog) EXPECT_EQ(seen->TransientParent, Window()->windowHandle());
        EXPECT_TRUE(seen->InFrontOfTheWindow);
        // Nothing brought the server window forward.
        EXPECT_TRUE(seen->ServerBehind);
    }
    EXPECT_TRUE(Window()->isVisible()) << "the question on closing kept the window";
    // Closing the calculation window closes the export's window with it.
    QPointer<QWidget> result = ShownExportResult();
    ASSERT_TRUE(result);
    QPointer<TCVDialogTestWindow> window = Window();
    BoxAnswer = mrNo;
    Do("Close");
    EXPECT_TRUE(TestWait::For([&] { return !window || !window->isVisible(); },
                              "the calculation window closed"));
    EXPECT_TRUE(TestWait::For([&] { return !result || !result->isVisible(); },
                              "the export's window closed with it"));
}

} // namespace

} // namespace WindowBoxesOnDisplayTest
