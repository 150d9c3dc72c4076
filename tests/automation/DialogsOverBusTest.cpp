// No call of a client waits on a dialog: a picture of the characteristics
// without a file name and the save of a calculation without one answer an
// error at once, also while the window is shown to a person; the members that
// open one of the window's dialogs answer first and leave the dialog to the
// person at the screen.
#include "tests/automation/CalculationDialogTestFixture.h"

#include "base/forms/UCheckComServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

using namespace AutomationBus;

namespace {

// Closes, as cancelled, every modal dialog that stays open longer than a
// call may take, and counts it: a call that waits on one fails instead of
// hanging the test.
class TDialogWatch {
public:
    TDialogWatch() {
        fTimer.setInterval(100);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                fSince.invalidate();
                return;
            }
            if (!fSince.isValid()) fSince.start();
            if (fSince.elapsed() < 1500) return;
            ++Closed;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            fSince.invalidate();
        });
        fTimer.start();
    }
    int Closed = 0;

private:
    QTimer fTimer;
    QElapsedTimer fSince;
};

class DialogsOverBus : public DialogOverBus {
protected:
    // A call with a client that gives up after five seconds; Ms its time.
    QDBusMessage Timed(const QString& Path, const QString& Interface, const char* Member,
                       const QVariantList& Args, qint64& Ms) {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ComServ::cBusName),
                                                           Path, Interface, QLatin1String(Member));
        call.setArguments(Args);
        QElapsedTimer clock;
        clock.start();
        const QDBusMessage reply = ComServ::CallWithEventLoop(*fClient, call, 5000);
        Ms = clock.elapsed();
        return reply;
    }
    TDialogWatch Watch;
};

TEST_F(DialogsOverBus, APictureWithoutANameAnswersAnErrorAtOnceWhileTheWindowIsShown) {
    WithCharacteristics();
    Window()->show();
    ASSERT_FALSE(UCheckComServer::NobodyToAsk());
    const QString chars = PathOf("Characteristics");
    qint64 ms = 0;
    const QDBusMessage reply =
        Timed(chars, QStringLiteral("org.fluvon.COMFluvon11.ICVCharacteristics"), "SaveGraphic",
              {QString(), 1, 200, 200}, ms);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_NE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(Watch.Closed, 0);
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

TEST_F(DialogsOverBus, SavingACalculationWithoutANameAnswersAnErrorAtOnce) {
    Window()->show();
    for (const auto& [member, args] :
         {std::pair<const char*, QVariantList>{"Save", {}}, {"SaveAs", {QString(), true}}}) {
        qint64 ms = 0;
        const QDBusMessage reply = Timed(fPath, fDialog->InterfaceName(), member, args, ms);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << member;
        EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("Dateiname")))
            << member << ": " << reply.errorMessage().toStdString();
        EXPECT_LT(ms, 1000) << member;
    }
    EXPECT_EQ(Watch.Closed, 0);
}

// Records every modal dialog shown, with whether a client's call was running
// then, and closes it as cancelled.
class TDialogRecorder : public QObject {
public:
    TDialogRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    QStringList Shown;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* dialog = qobject_cast<QDialog*>(Watched);
        if (Event->type() != QEvent::Show || !dialog || !dialog->isWindow() || !dialog->isModal())
            return false;
        Shown << QString::fromLatin1(dialog->metaObject()->className()) +
                     (UCheckComServer::InBusCall() ? QStringLiteral(" in the call") : QString());
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
};

TEST_F(DialogsOverBus, TheDialogMembersAnswerFirstAndLeaveTheirDialogToThePerson) {
    // A sized valve, which the window can print.
    Window()->EnterLiquidCase();
    Window()->show();
    TDialogRecorder dialogs;
    struct TCase {
        const char* Member;
        QVariantList Args;
        QString Shown;
    } cases[] = {{"OpenDialog", {}, QStringLiteral("QFileDialog")},
                 {"PrintDialog", {}, QStringLiteral("QPrintDialog")},
                 {"PrintCalc", {true}, QStringLiteral("QPrintDialog")}};
    for (const TCase& c : cases) {
        dialogs.Shown.clear();
        qint64 ms = 0;
        const QDBusMessage reply = Timed(fPath, fDialog->InterfaceName(), c.Member, c.Args, ms);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << c.Member << ": " << reply.errorMessage().toStdString();
        // The person at the screen gets the dialog once the call has ended.
        EXPECT_TRUE(WaitFor([&] { return !dialogs.Shown.isEmpty(); })) << c.Member;
        EXPECT_EQ(dialogs.Shown, QStringList{c.Shown}) << c.Member;
    }
    // Nobody at the screen: the members answer an error and show nothing.
    TCheckComServer& flags = UCheckComServer::CheckComServer();
    const bool wasServer = flags.IsCOMServer();
    flags.SetIsCOMServer(true);
    flags.SetIsStartedByBus(true);
    const auto restoreFlags = qScopeGuard([&flags, wasServer] {
        flags.SetIsStartedByBus(false);
        flags.SetIsCOMServer(wasServer);
    });
    Window()->hide();
    ASSERT_TRUE(UCheckComServer::NobodyToAsk());
    dialogs.Shown.clear();
    for (const TCase& c : cases) {
        qint64 ms = 0;
        const QDBusMessage reply = Timed(fPath, fDialog->InterfaceName(), c.Member, c.Args, ms);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.Member;
        EXPECT_LT(ms, 1000) << c.Member;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.Shown.isEmpty()) << dialogs.Shown.join(u',').toStdString();
    EXPECT_EQ(Watch.Closed, 0);
}

} // namespace
