// The boxes and dialogs a calculation window shows belong to it, on a real
// X display with the server window "COM Fluvon 11.0" shown and active: a
// box a member of the calculation dialog, its calculation data, optional
// data or characteristics shows in its call, the question when the window
// is closed from the server (its tray), the open dialog and the text
// export left to the person at the screen each have the calculation window
// as their owner, and the server window stays behind the calculation
// window (the window asked about comes to the front, no other); the
// dialogs of the window's own commands are its children, and a client's
// close of the window closes them with it.
#include "tests/automation/CalculationDialogTestFixture.h"

#include "automation/ComServerState.h"
#include "automation/FMain.h"
#include "core/export/FExportResult.h"
#include "tests/XvfbDisplay.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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

    // The server window shown behind the calculation window, and the active
    // one where the server asks (else the calculation window, as after a
    // person's click into it).
    testing::AssertionResult ServerBehind(TFormMain& Server, bool ServerActive) {
        Window()->raise();
        QWidget* active = ServerActive ? static_cast<QWidget*>(&Server) : Window();
        active->activateWindow();
        if (testing::AssertionResult a = TestWait::Active(active); !a) return a;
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
    const bool wasMuted = ComServerState::MuteExceptions();
    ComServerState::SetMuteExceptions(false);
    const auto unmute = qScopeGuard([wasMuted] { ComServerState::SetMuteExceptions(wasMuted); });

    // What a box or dialog showed at its time: the window it belongs to, and
    // for a dialog its transient parent and its place in front of the window.
    struct TSeen {
        // Named while it lives: a dialog has gone when it is checked.
        QWidget* Owner = nullptr;
        std::string OwnerName;
        QWindow* TransientParent = nullptr;
        bool InFrontOfTheWindow = true;
        bool ServerBehind = false;
    };
    const auto inspect = [&](QWidget* Shown) {
        TSeen seen;
        seen.Owner = Shown->parentWidget() ? Shown->parentWidget()->window() : Shown;
        seen.OwnerName = TestWait::NameOf(seen.Owner);
        if (Shown != Window()) {
            seen.TransientParent =
                Shown->windowHandle() ? Shown->windowHandle()->transientParent() : nullptr;
            seen.InFrontOfTheWindow = InFrontOf(Shown, Window());
        }
        seen.ServerBehind = InFrontOf(Window(), &server);
        return seen;
    };
    // A modal dialog is looked at from within its own loop and cancelled,
    // or left to the client's close of the window.
    std::optional<TSeen> modalSeen;
    QPointer<QWidget> lastModal;
    bool closeByClient = false;
    bool looking = false;
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (looking || !modal || modal == lastModal || !TestWait::IsExposed(modal)) return;
        looking = true;
        lastModal = modal;
        modalSeen = inspect(modal);
        if (closeByClient) {
            const QDBusMessage reply = Do("Close");
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                << reply.errorMessage().toStdString();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject(); // as its Cancel does
        } else {
            modal->close();
        }
        looking = false;
    });
    modalWatch.start(50);

    // Each way a calculation window comes to ask, from the server's side
    // with the server window active or by the window's own commands, and
    // what it showed.
    struct TWay {
        const char* What;
        std::function<void()> Start;
        std::function<std::optional<TSeen>()> Seen;
        // A window of its own (else a box the test answers unseen).
        bool Dialog;
        // Asked by the server (a client, its tray), else by the person.
        bool ServerActive = true;
    };
    const auto command = [this](const char* Name) {
        return [this, Name] {
            QAction* action = Window()->FrameAction(QLatin1String(Name));
            ASSERT_NE(action, nullptr) << Name;
            action->trigger();
        };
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
    // A member of an object below the calculation: its path from the dialog.
    const auto below = [this](QStringList Steps, const char* Interface, const char* Member,
                              QVariantList Args) {
        return [this, Steps, Interface, Member, Args] {
            QString path = fPath;
            QString iface = fDialog->InterfaceName();
            for (const QString& step : Steps) {
                const QDBusMessage reply = AutomationBus::Call(*fClient, path, iface, step, {});
                path = reply.arguments().value(0).value<QDBusObjectPath>().path();
                ASSERT_FALSE(path.isEmpty()) << step.toStdString();
                iface = step == u"Calculation"
                            ? QStringLiteral("org.fluvon.COMFluvon11.ICalculation")
                            : QString();
            }
            const QDBusMessage reply = AutomationBus::Call(
                *fClient, path,
                QStringLiteral("org.fluvon.COMFluvon11.") + QLatin1String(Interface),
                QLatin1String(Member), Args);
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                << path.toStdString() << " " << Member << ": "
                << reply.errorMessage().toStdString();
        };
    };
    const TWay ways[] = {
        {"a member's index out of range", [this] { Do("Calculations", {99}); }, box, false},
        {"the calculation data's unknown name",
         below({QStringLiteral("Calculation"), QStringLiteral("CalculationData")},
               "ICalculationData", "IndexOfParam", {QStringLiteral("none")}),
         box, false},
        {"the optional data's index out of range",
         below({QStringLiteral("Calculation"), QStringLiteral("OptionalData")}, "IOptionalData",
               "Params", {99}),
         box, false},
        {"the characteristics' unknown name",
         below({QStringLiteral("Characteristics")}, "ICVCharacteristics", "IndexOfParam",
               {QStringLiteral("none")}),
         box, false},
        {"the question when the changed window is closed from the server",
         [this] { Window()->close(); }, box, false},
        {"the open dialog left to the person", [this] { Do("OpenDialog"); }, modal, true},
        {"the text export left to the person",
         [this] { Do("CalculationExport", {QStringLiteral("txt")}); }, exportResult, true},
        {"the template choice", command("ActionNewDlg"), modal, true, false},
        {"the template management", command("ActionCalcTempManagement"), modal, true, false},
        {"the user-defined data", command("ActionAddDatas"), modal, true, false},
        {"the unit scheme", command("ActionViewUnits"), modal, true, false},
        {"the export wizard", command("ActionMultiFiles"), modal, true, false},
    };
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.What);
        ASSERT_TRUE(ServerBehind(server, way.ServerActive));
        Owners.clear();
        modalSeen.reset();
        way.Start();
        std::optional<TSeen> seen;
        ASSERT_TRUE(TestWait::For([&] { return (seen = way.Seen()).has_value(); }, way.What));
        // The box is the window's, a dialog its child, standing on it.
        EXPECT_EQ(seen->Owner, Window()) << seen->OwnerName;
        if (seen->Owner != Window()) continue;
        if (way.Dialog) EXPECT_EQ(seen->TransientParent, Window()->windowHandle());
        EXPECT_TRUE(seen->InFrontOfTheWindow);
        // Nothing brought the server window forward.
        EXPECT_TRUE(seen->ServerBehind);
    }
    EXPECT_TRUE(Window()->isVisible()) << "the question on closing kept the window";
    // A client's close of the window closes its dialogs with it: the
    // template choice left open and the export's window.
    QPointer<QWidget> result = ShownExportResult();
    ASSERT_TRUE(result);
    QPointer<TCVDialogTestWindow> window = Window();
    modalSeen.reset();
    closeByClient = true;
    BoxAnswer = mrNo;
    command("ActionNewDlg")();
    ASSERT_TRUE(modalSeen.has_value()) << "the template choice was not shown";
    EXPECT_TRUE(TestWait::For([&] { return !lastModal || !lastModal->isVisible(); },
                              "the template choice closed with the window"));
    // The released window goes once the loop waits with no handler below it.
    EXPECT_TRUE(AutomationBus::WaitFor([&] { return !window || !window->isVisible(); }))
        << "the calculation window did not close";
    EXPECT_TRUE(AutomationBus::WaitFor([&] { return !result || !result->isVisible(); }))
        << "the export's window did not close with it";
}

} // namespace

} // namespace WindowBoxesOnDisplayTest
